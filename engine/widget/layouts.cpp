/*
 * Builds widget trees from XML files. Load reads the style sheet if nothing is cached, then a
 * Builder walks the file from the top down: it settles an element's attributes, makes the widget,
 * adds it to its parent and only then turns to the children. An include goes to a new Builder one
 * level deeper, with arguments of its own. The builders share the parsed documents, styles and
 * colours in Files, which stay until Purge.
 */
#include "engine/widget/layouts.h"

#include "engine/base/xml.h"
#include "engine/engine.h"
#include "engine/widget/layout_attributes.h"
#include "engine/widget/scroll_view.h"

namespace engine {
namespace {

// Styles and includes deeper than this must be going round in a circle.
constexpr int kDeepest = 16;
constexpr std::string_view kArgumentPrefix = "arg_";

AttributeMap AttributesOf(pugi::xml_node element) {
  AttributeMap attributes;
  for (const pugi::xml_attribute attribute : element.attributes()) attributes[attribute.name()] = attribute.value();
  return attributes;
}

std::string Take(AttributeMap& attributes, const std::string& name) {
  auto entry = attributes.extract(name);
  return entry ? std::move(entry.mapped()) : "";
}

}  // namespace

struct Layouts::Files {
  pugi::xml_node Root(const FileSystem& files, const std::string& file) {
    // The nodes handed out point into the stored document. An include may add documents while an
    // outer file is still being walked, which a map allows because its entries do not move.
    if (!documents.contains(file)) documents.emplace(file, ReadXml(files, file, ""));
    return documents.at(file).document_element();
  }

  void ReadStyleSheet(const FileSystem& files, const std::string& file) {
    for (const pugi::xml_node element : Root(files, file).children()) {
      AttributeMap attributes = AttributesOf(element);
      const std::string name = Take(attributes, "name");
      if (element.name() == std::string_view("color")) colors[name] = Take(attributes, "value");
      if (element.name() == std::string_view("style")) styles[name] = std::move(attributes);
    }
  }

  std::map<std::string, pugi::xml_document> documents;
  std::map<std::string, AttributeMap> styles;
  AttributeMap colors;
};

// Builds the elements of one file, for one set of include arguments.
class Layouts::Builder {
 public:
  Builder(Layouts& layouts, AttributeMap arguments, int depth)
      : layouts_(layouts), files_(*layouts.files_), arguments_(std::move(arguments)), depth_(depth) {}

  // `overrides` win over the element's own attributes.
  std::shared_ptr<Widget> BuildFile(const std::string& file, Node* parent, AttributeMap overrides) {
    // The top file has depth 0, so 16 nested includes pass and the 17th throws.
    if (depth_ > kDeepest) throw Error("includes go round in a circle");
    return Within(file,
                  [&] { return Build(files_.Root(layouts_.engine_.files(), file), parent, std::move(overrides)); });
  }

 private:
  std::shared_ptr<Widget> Build(pugi::xml_node element, Node* parent, AttributeMap attributes) {
    const std::string kind = element.name();
    std::shared_ptr<Widget> widget = Within("<" + kind + "> " + element.attribute("name").value(), [&] {
      // merge keeps entries that are already there, so overrides win, then own attributes, then
      // styles. Arguments are filled in first, which lets style="$look" work.
      attributes.merge(WithStyles(WithArguments(AttributesOf(element)), 0));
      return kind == "include" ? Include(parent, std::move(attributes)) : Make(kind, parent, std::move(attributes));
    });
    // For an include, the widget is the root of the included file, so children of the include
    // element are added to that root.
    for (const pugi::xml_node child : element.children()) {
      if (child.type() == pugi::node_element) Build(child, widget.get(), {});
    }
    if (auto* list = dynamic_cast<ListView*>(widget.get())) list->ArrangeItems();
    return widget;
  }

  std::shared_ptr<Widget> Include(Node* parent, AttributeMap attributes) {
    const std::string file = Take(attributes, "file");
    AttributeMap arguments;
    // arg_title="Play" becomes the argument "title"; what remains overrides the attributes of the
    // included root.
    std::erase_if(attributes, [&](const auto& entry) {
      if (entry.first.starts_with(kArgumentPrefix))
        arguments[entry.first.substr(kArgumentPrefix.size())] = entry.second;
      return entry.first.starts_with(kArgumentPrefix);
    });
    return Builder(layouts_, std::move(arguments), depth_ + 1).BuildFile(file, parent, std::move(attributes));
  }

  std::shared_ptr<Widget> Make(const std::string& kind, Node* parent, AttributeMap values) {
    const auto* scroll = dynamic_cast<const ScrollView*>(parent);
    // A scroll view's children live in its content, so percentages refer to that size.
    const Size room = scroll   ? scroll->inner_size()
                      : parent ? parent->size()
                               : layouts_.engine_.view().design_size();
    LayoutAttributes attributes(std::move(values), {files_.colors, layouts_.translator_, room});
    std::shared_ptr<Widget> widget = MakeLayoutWidget(layouts_.engine_, kind, attributes);
    if (parent != nullptr) parent->AddChild(widget);
    // Follows AddChild because it needs the widget's actual parent, which in a scroll view is the
    // content rather than `parent`. It wins over "at".
    if (const std::optional<Vec2> point = attributes.Pair("screen")) {
      widget->SetPosition(parent ? widget->parent()->ToLocal(*point) : *point);
    }
    attributes.ExpectAllRead();
    return widget;
  }

  // A value "$name" is the include's argument of that name; without one the attribute is left out.
  AttributeMap WithArguments(const AttributeMap& attributes) const {
    AttributeMap filled;
    for (const auto& [name, value] : attributes) {
      // A dropped attribute can still come from a style, as styles are merged afterwards.
      if (!value.starts_with('$')) {
        filled[name] = value;
      } else if (const auto argument = arguments_.find(value.substr(1)); argument != arguments_.end()) {
        filled[name] = argument->second;
      }
    }
    return filled;
  }

  // Own attributes win over styles, and later styles over earlier ones.
  AttributeMap WithStyles(AttributeMap attributes, int depth) const {
    if (depth > kDeepest) throw Error("styles go round in a circle");
    const std::string names = Take(attributes, "style");
    std::vector<std::string_view> words = SplitWords(names);
    // Since merge keeps the first value, "a b" is walked as b, then a, to let b win.
    std::ranges::reverse(words);
    for (const std::string_view name : words) {
      const auto style = files_.styles.find(std::string(name));
      if (style == files_.styles.end()) throw Error("unknown style \"" + std::string(name) + "\"");
      // The style is passed by value: Take and merge would otherwise empty the shared one.
      attributes.merge(WithStyles(style->second, depth + 1));
    }
    return attributes;
  }

  Layouts& layouts_;
  Files& files_;
  AttributeMap arguments_;
  int depth_;
};

Layouts::Layouts(Engine& engine) : engine_(engine) {}

Layouts::~Layouts() = default;

void Layouts::SetStyleSheet(std::string file) {
  style_sheet_ = std::move(file);
  Purge();
}

std::shared_ptr<Widget> Layouts::Load(const std::string& file) {
  if (!files_) {
    auto files = std::make_unique<Files>();
    if (!style_sheet_.empty()) files->ReadStyleSheet(engine_.files(), style_sheet_);
    // Stored only once the sheet has been read, so after a failure the next Load tries again.
    files_ = std::move(files);
  }
  std::shared_ptr<Widget> root = Builder(*this, {}, 0).BuildFile(file, nullptr, {});
  root->SetSourceFile(file);
  return root;
}

// Builders refer to these files, so this must not run during a Load, from the translator for
// instance.
void Layouts::Purge() { files_.reset(); }

}  // namespace engine
