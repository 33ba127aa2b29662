# What ./play and ./test share. Sourced, with the repository root as the working folder.

# Installs the packages of packages.txt, and those named as arguments, that are missing; where it
# cannot, lists them and stops.
install_missing_packages() {
  local wanted missing=() package
  wanted="$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' packages.txt) $*"

  if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
    [ -z "${CRAGWANDER_HAVE_PACKAGES:-}" ] || return 0
    printf 'This is not a Debian system. Install its counterparts of these packages,\n' >&2
    printf 'then run again with CRAGWANDER_HAVE_PACKAGES=1:\n%s\n' "$wanted" >&2
    exit 1
  fi

  local installed
  installed=$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' | sed -n 's/ installed$//p')
  for package in $wanted; do
    grep -qxF -- "$package" <<<"$installed" || missing+=("$package")
  done
  [ ${#missing[@]} -gt 0 ] || return 0

  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      printf 'Install these packages as root, then run again:\n%s\n' "${missing[*]}" >&2
      exit 1
    fi
    as_root=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# build FOLDER TARGET [CMAKE OPTION...]
build() {
  local folder=$1 target=$2
  shift 2
  [ -f "$folder/build.ninja" ] || cmake -S . -B "$folder" -G Ninja "$@"
  cmake --build "$folder" --target "$target"
}
