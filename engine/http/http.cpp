#include "engine/http/http.h"

#include <curl/curl.h>

#include <algorithm>

namespace engine {

namespace {

// Handles kept for the next requests: a new one costs more to set up than the request itself on a
// near server. A few, as most senders have one or two requests on their way at a time.
constexpr size_t kIdleHandles = 4;

}  // namespace

struct Http::Transfer {
  ~Transfer() { curl_slist_free_all(headers); }

  static size_t Receive(char* data, size_t /*one*/, size_t size, void* context) {
    auto& transfer = *static_cast<Transfer*>(context);
    if (transfer.response.body.size() + size > transfer.request.max_response_bytes) return 0;
    // Room for the whole body at its first bytes, when the response says how long it is.
    if (curl_off_t length = 0;
        transfer.response.body.empty() &&
        curl_easy_getinfo(transfer.handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0) {
      transfer.response.body.reserve(std::min(static_cast<size_t>(length), transfer.request.max_response_bytes));
    }
    transfer.response.body.append(data, size);
    return size;
  }

  HttpRequest request;
  std::weak_ptr<void> owner;
  Completion completion;
  HttpResponse response;
  size_t reported_bytes = 0;
  CURL* handle = nullptr;
  curl_slist* headers = nullptr;
};

Http::Http(const ErrorBoundary& errors) : errors_(errors) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  // NOLINTNEXTLINE(cppcoreguidelines-prefer-member-initializer): only after the global set-up above.
  multi_ = curl_multi_init();
}

Http::~Http() {
  for (const auto& transfer : transfers_) {
    curl_multi_remove_handle(multi_, transfer->handle);
    curl_easy_cleanup(transfer->handle);
  }
  transfers_.clear();
  for (void* handle : idle_handles_) curl_easy_cleanup(handle);
  curl_multi_cleanup(multi_);
  curl_global_cleanup();
}

void Http::Send(HttpRequest request, std::weak_ptr<void> owner, Completion completion) {
  Transfer& transfer =
      *transfers_.emplace_back(new Transfer{std::move(request), std::move(owner), std::move(completion)});
  if (idle_handles_.empty()) {
    transfer.handle = curl_easy_init();
  } else {
    transfer.handle = idle_handles_.back();
    idle_handles_.pop_back();
  }
  CURL* handle = transfer.handle;
  curl_easy_setopt(handle, CURLOPT_URL, transfer.request.url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(transfer.request.timeout_seconds * 1000));
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
  if (const std::optional<std::string>& body = transfer.request.body) {
    transfer.headers =
        curl_slist_append(curl_slist_append(nullptr, "Content-Type: application/octet-stream"), "Expect:");
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, transfer.headers);
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body->data());
  }
  curl_multi_add_handle(multi_, handle);

  // Started now, the reply can be there by the next frame.
  int running = 0;
  curl_multi_perform(multi_, &running);
}

void Http::Poll() {
  if (transfers_.empty()) return;
  int count = 0;
  curl_multi_perform(multi_, &count);

  std::vector<std::unique_ptr<Transfer>> finished;
  while (const CURLMsg* message = curl_multi_info_read(multi_, &count)) {
    const auto entry = std::ranges::find(transfers_, message->easy_handle, &Transfer::handle);
    Transfer& transfer = *finished.emplace_back(std::move(*entry));
    transfers_.erase(entry);
    if (message->data.result == CURLE_OK) {
      long status = 0;
      curl_easy_getinfo(transfer.handle, CURLINFO_RESPONSE_CODE, &status);
      transfer.response.status = static_cast<int>(status);
    } else {
      transfer.response = {.error = curl_easy_strerror(message->data.result)};
    }
    curl_multi_remove_handle(multi_, transfer.handle);
    Recycle(transfer.handle);
  }

  // By index: a callback may send.
  // NOLINTNEXTLINE(modernize-loop-convert)
  for (size_t i = 0; i < transfers_.size(); ++i) {
    Transfer& transfer = *transfers_[i];
    const size_t received = transfer.response.body.size();
    if (!transfer.request.on_progress || transfer.owner.expired() || received == transfer.reported_bytes) continue;
    transfer.reported_bytes = received;
    errors_.Guard([&] { transfer.request.on_progress(received); });
  }
  for (const auto& transfer : finished) {
    if (!transfer->owner.expired()) errors_.Guard([&] { transfer->completion(transfer->response); });
  }
}

void Http::Recycle(void* handle) {
  if (idle_handles_.size() == kIdleHandles) return curl_easy_cleanup(handle);
  // Forgets every option of the last request; the connections stay with the multi handle.
  curl_easy_reset(handle);
  idle_handles_.push_back(handle);
}

void Http::Wait(double seconds) { curl_multi_poll(multi_, nullptr, 0, static_cast<int>(seconds * 1000), nullptr); }

}  // namespace engine
