// Feeds arbitrary image links from the ad file to the promotion cache's file-name rule. Whatever
// the link, the name must stay a plain file inside the cache folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "ads/PromoSafety.hpp"

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view link(reinterpret_cast<const char*>(data), size);
    const std::string name = ads::promoImageFileName(link);
    require(ads::isSafeCacheName(name));
    require(name == ads::promoImageFileName(link));
    // A link's own last segment is used only when it is already safe; the rest are hashed.
    std::string_view last =
        link.substr(link.rfind('/') == std::string_view::npos ? 0 : link.rfind('/') + 1);
    require(ads::isSafeCacheName(last) ? name == last : name.starts_with("promo-"));
    const std::filesystem::path cache("promo");
    const std::filesystem::path file = (cache / name).lexically_normal();
    require(file.parent_path() == cache && file.filename() == name);
    return 0;
}
