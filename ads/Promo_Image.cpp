#include "ads/Promo_Image.hpp"

#include <filesystem>

#include "ads/AdPrefKeys.hpp"
#include "ads/DownloadSettings.hpp"
#include "ads/PngCodec.hpp"
#include "ads/PromoSafety.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/net/Download.hpp"

namespace ads {
namespace {

std::filesystem::path cachePath(engine::Engine& engine, const std::string& name) {
    return engine.files().dataDir() / Promo_Image::kCacheFolder / name;
}

std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

void Promo_Image::onStart() {
    ins = engine::refTo(this);
    destroyPopUp();
}

void Promo_Image::PromoLinks(const std::vector<std::string>& storeIds,
                             const std::vector<std::string>& imgLinks) {
    store_Ids = std::vector<std::string>(storeIds.size());
    img_Links = std::vector<std::string>(imgLinks.size());
    std::vector<engine::Preferences::Entry> links;
    for (std::size_t n = 0; n < storeIds.size(); ++n) {
        const int index = static_cast<int>(n);
        (*store_Ids)[n] = storeIds[n];
        links.push_back({keys::numbered(keys::StoreLinkPrefix, index), storeIds[n]});
        // The image list may be shorter; pairs are kept by position as far as both go.
        if (n < imgLinks.size()) {
            (*img_Links)[n] = imgLinks[n];
            links.push_back({keys::numbered(keys::ImageLinkPrefix, index), imgLinks[n]});
        }
    }
    for (std::size_t n = storeIds.size(); n < imgLinks.size(); ++n) {
        (*img_Links)[n] = imgLinks[n];
    }
    // One commit for the whole list.
    engine().prefs().setAll(links);
    engine().log().info("image ");
    startSequence(downloadPass());
}

engine::Sequence Promo_Image::downloadPass() {
    const net::DownloadLimits limits = downloadLimits(engine().settings());
    for (std::size_t n = 0; img_Links && n < img_Links->size(); ++n) {
        auto request = net::Download::start((*img_Links)[n], limits);
        net::Download* pending = request.get();
        co_await engine::waitUntil([pending] { return pending->done(); });
        if (request->error()) {
            engine().log().info(*request->error());
            continue;
        }
        const std::string key = keys::numbered(keys::ImageNamePrefix, static_cast<int>(n));
        if (!engine().prefs().getString(key).empty() || n >= img_Links->size()) {
            continue;
        }
        auto texture = PngCodec::decode(bytesOf(request->body()));
        if (!texture) {
            continue;
        }
        const std::string name = promoImageFileName((*img_Links)[n]);
        engine().prefs().setString(key, name);
        SaveTexture(engine(), *texture, name);
    }
}

void Promo_Image::showPopUp() {
    engine().log().info("In");
    // No list yet, or no popup image: nothing is shown and nothing is reported.
    try {
        drawAndShow();
    } catch (const std::exception&) {
    }
}

void Promo_Image::drawAndShow() {
    if (!img_Links) {
        return;
    }
    auto& prefs = engine().prefs();
    const int games = static_cast<int>(img_Links->size());
    while (true) {
        random_No = engine().random().range(0, games);
        if (prefs.getInt(keys::numbered(keys::ImageClickPrefix, random_No)) != 1) {
            engine().log().info("Not Clicked");
            auto sprite = LoadSprite(
                engine(), prefs.getString(keys::numbered(keys::ImageNamePrefix, random_No)));
            if (sprite) {
                engine::Image& image = *promoImage;
                image.object().setActive(true);
                image.pixelWidth = sprite->width;
                image.pixelHeight = sprite->height;
                image.pixels = std::move(sprite->rgba);
            }
            return;
        }
        engine().log().info("Clicked");
        ++clicked;
        if (clicked >= games) {
            return;
        }
    }
}

void Promo_Image::destroyPopUp() {
    promoImage->object().setActive(false);
}

void Promo_Image::playLink(const std::string& /*link*/) {
    const std::string& store = store_Ids.value().at(static_cast<std::size_t>(random_No));
    if (isOpenableStoreLink(store)) {
        engine().app().openLink(store);
    } else {
        engine().log().error(
            "promotion store link refused: only http, https and market links open");
    }
    engine().prefs().setInt(keys::numbered(keys::ImageClickPrefix, random_No), 1);
    destroyPopUp();
}

std::optional<engine::TextureImage> Promo_Image::LoadSprite(engine::Engine& engine,
                                                            const std::string& name) {
    if (!isSafeCacheName(name)) {
        return std::nullopt;
    }
    auto bytes = engine::Files::readAll(cachePath(engine, name));
    if (!bytes) {
        return std::nullopt;
    }
    return PngCodec::decode(*bytes);
}

void Promo_Image::SaveTexture(engine::Engine& engine, const engine::TextureImage& texture,
                              const std::string& imgname) {
    engine.log().info(imgname);
    if (!isSafeCacheName(imgname)) {
        engine.log().error("promotion image not saved: unsafe file name");
        return;
    }
    std::error_code ignored;
    std::filesystem::create_directories(engine.files().dataDir() / kCacheFolder, ignored);
    auto written =
        engine::Files::writeAtomic(cachePath(engine, imgname), PngCodec::encodePng(texture));
    if (!written) {
        engine.log().error("promotion image not saved: " + written.error);
    }
}

}  // namespace ads
