// Descriptor documents to descriptors, strictly.
#include "crosspromo/DescriptorParser.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "platform/Log.h"

namespace {

// Turns JSON text into a whole descriptor or into nothing. parseResponse parses the text, reads
// the version through versionOf and the kept list entries through parseItem, which takes its texts
// from textOf. A misfit found on the way is thrown, and the catch in parseResponse turns it into
// one error line and an empty result.
std::string textOf(const nlohmann::json& node, const char* key) {
  auto it = node.find(key);
  if (it == node.end() || it->is_null()) return {};
  if (!it->is_string()) throw std::runtime_error(std::string("\"") + key + "\" is not a text");
  return it->get<std::string>();
}

int versionOf(const nlohmann::json& doc) {
  auto it = doc.find(DescriptorParser::KEY_VERSION);
  if (it == doc.end()) return 0;
  // This test comes first because is_number_integer is also true for unsigned values. A parsed
  // 3000000000 lands here, exceeds 2147483647 and gives 0; -5 goes to the signed branch, and 2.0
  // is a float that falls through to 0.
  if (it->is_number_unsigned()) {
    const auto v = it->get<std::uint64_t>();
    return v <= std::uint64_t(std::numeric_limits<int>::max()) ? int(v) : 0;
  }
  if (it->is_number_integer()) {
    const auto v = it->get<std::int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max() ? int(v)
                                                                                        : 0;
  }
  return 0;
}

}  // namespace

AppItem DescriptorParser::parseItem(const nlohmann::json& node) {
  if (!node.is_object()) throw std::runtime_error("an app entry is not an object");
  AppItem item;
  item.AppTitle = textOf(node, "AppTitle");
  item.IconUrl = textOf(node, "IconUrl");
  item.Id = textOf(node, "Id");
  return item;
}

std::optional<CrossPromoDescriptor> DescriptorParser::parseResponse(std::string_view json,
                                                                    std::string_view prefix,
                                                                    int maxApps) {
  try {
    const nlohmann::json doc = nlohmann::json::parse(json);
    if (!doc.is_object()) throw std::runtime_error("the descriptor is not an object");
    CrossPromoDescriptor desc;
    desc.Version = versionOf(doc);
    auto list = doc.find(std::string(KEY_APPLIST) + KEY_ANDROID);
    if (list != doc.end()) {
      if (!list->is_array()) throw std::runtime_error("the apps list is not an array");
      for (const auto& node : *list) {
        // Tested before the entry is parsed: with maxApps 2 and five entries, the third turn logs
        // and stops, so a malformed entry past the limit does not fail the document.
        if (int(desc.Items.size()) >= maxApps) {
          platform::log::error("{}{} apps listed; only the first {} are taken", prefix,
                               list->size(), maxApps);
          break;
        }
        desc.Items.push_back(parseItem(node));
      }
    }
    // Counts the entries kept, not those listed, so loops up to AppsCount stay inside Items.
    desc.AppsCount = int(desc.Items.size());
    return desc;
  } catch (const std::exception&) {
    platform::log::error("{}Json parse error", prefix);
    return std::nullopt;
  }
}
