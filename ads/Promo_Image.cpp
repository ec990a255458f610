/*
 * Fills a folder with promotion images and shows one of them, drawn at random. PromoLinks queues
 * the images; downloadPass takes them one by one through fetchStep, which goes from the download
 * to a decode and save off the main thread, and then through fetched, which records the file name.
 * The preferences join the two halves: drawAndShow looks up the drawn index's file name there and
 * reveal decodes that file. random_No ties the picture to the store link that playLink opens, so a
 * press must follow a draw.
 */
#include "ads/Promo_Image.hpp"

#include <algorithm>
#include <filesystem>
#include <future>
#include <memory>

#include "ads/AdPrefKeys.hpp"
#include "ads/DownloadSettings.hpp"
#include "ads/PngCodec.hpp"
#include "ads/PromoCache.hpp"
#include "ads/PromoSafety.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/OffThread.hpp"
#include "platform/net/Download.hpp"

namespace ads {
namespace {

// Joins the name as it stands; the callers test it with isSafeCacheName first, which keeps the
// path inside the cache folder.
std::filesystem::path cachePath(engine::Engine& engine, const std::string& name) {
    return engine.files().dataDir() / Promo_Image::kCacheFolder / name;
}

// A view, not a copy: the string must outlive it.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Safe to call off the main thread; whatever goes wrong (no file, memory) is no image.
std::optional<engine::TextureImage> decodeCached(const std::filesystem::path& file, int maxSide) {
    try {
        auto bytes = engine::Files::readAll(file);
        if (!bytes) {
            return std::nullopt;
        }
        return PngCodec::decode(*bytes, maxSide);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

// `saved` also marks the stage: it is not valid while the download runs and valid once the save
// task has started. After a failed download it stays invalid and must not be read.
struct Promo_Image::Fetch {
    // Shared with the save task, which reads the body on its own thread.
    std::shared_ptr<net::Download> request;
    std::string name;  // the cache file it is saved as
    std::future<bool> saved;
    bool failed = false;
};

// Constructor and destructor are defined here because fetch_ needs the whole Fetch type, which the
// header only declares.
Promo_Image::Promo_Image() = default;
Promo_Image::~Promo_Image() = default;

void Promo_Image::onStart() {
    ins = engine::refTo(this);
    destroyPopUp();
}

// The new lists replace the old ones for drawing and pressing, while images queued from earlier
// lists stay queued. With three store links and two images, all three store links are saved but
// only indices 0 and 1 get an image link.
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
    // Images beyond the store list are queued like the others, but their links are not written to
    // the preferences.
    for (std::size_t n = storeIds.size(); n < imgLinks.size(); ++n) {
        (*img_Links)[n] = imgLinks[n];
    }
    // One commit for the whole list, off the frame: the ad file brings the list again.
    engine().prefs().setAllInBackground(std::move(links));
    engine().log().info("image ");
    for (std::size_t n = 0; n < img_Links->size(); ++n) {
        pending_.push_back({n, (*img_Links)[n]});
    }
    // A running pass reads pending_ until it is empty and so reaches these entries too; a second
    // pass would overwrite the single fetch_.
    if (!passRunning_) {
        startSequence(downloadPass());
    }
}

// One pass serves every list that arrives: later ones queue behind, so that however many lists
// the ad file holds, one image is in flight at a time.
engine::Sequence Promo_Image::downloadPass() {
    passRunning_ = true;
    while (!pending_.empty()) {
        // Taken out by value, since the entry is needed after the wait below, when the queue may
        // have changed.
        const PendingImage image = std::move(pending_.front());
        pending_.pop_front();
        const std::string key =
            keys::numbered(keys::ImageNamePrefix, static_cast<int>(image.index));
        // Asked when the entry's turn comes, not when it is queued, so that earlier downloads
        // count: of two indices with the same link, the second takes over the first one's file.
        if (settledWithoutDownload(image, key)) {
            continue;
        }
        // Entered as "no image" before the download starts; fetched puts the file name in on
        // success. A link that fails is therefore not tried again in this run.
        fetched_[image.link] = std::nullopt;
        fetch_ = std::make_unique<Fetch>();
        fetch_->request = net::Download::start(image.link, downloadLimits(engine().settings()));
        fetch_->name = promoImageFileName(image.link);
        co_await engine::waitUntil([this] { return fetchStep(); });
        fetched(image, key);
    }
    // There is no wait between the last test of the queue and this line, so no list can slip in
    // between and be left without a pass.
    passRunning_ = false;
}

// Polled by downloadPass until it returns true. The first calls wait for the download, one call
// starts the save task and still returns false, and later calls wait for that task.
bool Promo_Image::fetchStep() {
    Fetch& fetch = *fetch_;
    if (fetch.saved.valid()) {
        return engine::OffThread::ready(fetch.saved);
    }
    if (!fetch.request->done()) {
        return false;
    }
    if (fetch.request->error()) {
        engine().log().info(clippedForLog(*fetch.request->error()));
        fetch.failed = true;
        return true;
    }
    // Decoding and re-encoding a large image takes longer than a frame: off the main thread. A
    // popup that goes away meanwhile waits for the task (a decode of at most maxSide a side).
    engine::Engine& game = engine();
    // Read here, so that the task does not have to go to the settings from its thread.
    const int maxSide = maxImageSide(game.settings());
    // The task holds its own share of the download and a copy of the name and does not touch the
    // popup's members.
    fetch.saved =
        engine::OffThread::run([&game, maxSide, request = fetch.request, name = fetch.name] {
            // Whatever goes wrong in there (memory, the disk) is an image not cached.
            try {
                // Pixels are saved, not the bytes received, so a JPEG is cached as PNG even under
                // a name ending in ".jpg". Loading still works, because the decoder goes by the
                // leading bytes.
                auto texture = PngCodec::decode(bytesOf(request->body()), maxSide);
                return texture && SaveTexture(game, *texture, name);
            } catch (const std::exception& e) {
                game.log().error(std::string("promotion image not saved: ") + e.what());
                return false;
            }
        });
    return false;
}

void Promo_Image::fetched(const PendingImage& image, const std::string& key) {
    // Moved into a local, so that fetch_ is empty again and the finished download is released on
    // return.
    std::unique_ptr<Fetch> fetch = std::move(fetch_);
    // `failed` has to be tested first: after a failed download no task was started and there is no
    // result to get.
    if (fetch->failed || !fetch->saved.get()) {
        return;
    }
    fetched_[image.link] = fetch->name;
    // Looked up again after the wait: an index that has a name by now keeps it.
    if (engine().prefs().getString(key).empty()) {
        engine().prefs().setAllInBackground({{key, fetch->name}});
    }
    trimCache(fetch->name);
}

bool Promo_Image::settledWithoutDownload(const PendingImage& image, const std::string& key) {
    // An index keeps its first cached file; an empty link downloads nothing.
    if (!engine().prefs().getString(key).empty() || image.link.empty()) {
        return true;
    }
    // Three outcomes: an unknown link is to be downloaded, a link with a file lends its name to
    // this index, and a link that gave no image settles the index without a name.
    auto known = fetched_.find(image.link);
    if (known == fetched_.end()) {
        return false;
    }
    if (known->second) {
        engine().prefs().setAllInBackground({{key, *known->second}});
    }
    return true;
}

// Files pushed out of the cache take their names with them, so that their indices may be cached
// again in a later run.
void Promo_Image::trimCache(const std::string& keep) {
    PromoCache cache(engine().files().dataDir() / kCacheFolder);
    std::vector<std::string> removed = cache.trim(promoCacheLimits(engine().settings()), keep);
    if (removed.empty()) {
        return;
    }
    std::vector<engine::Preferences::Entry> cleared;
    for (const engine::Preferences::Entry& entry : engine().prefs().all()) {
        const auto* name = std::get_if<std::string>(&entry.value);
        if (entry.key.starts_with(keys::ImageNamePrefix) && name != nullptr &&
            std::find(removed.begin(), removed.end(), *name) != removed.end()) {
            // An empty name stands for no file: settledWithoutDownload then lets the index be
            // fetched, and drawAndShow shows nothing for it.
            cleared.push_back({entry.key, std::string()});
        }
    }
    engine().prefs().setAllInBackground(std::move(cleared));
    // The links stay in the map without a file, so that a later index is not pointed at a deleted
    // one. Being known, they are not downloaded again in this run either.
    for (auto& [link, savedAs] : fetched_) {
        if (savedAs && std::find(removed.begin(), removed.end(), *savedAs) != removed.end()) {
            savedAs.reset();
        }
    }
    engine().log().info("promotion cache: " + std::to_string(removed.size()) +
                        " oldest images removed");
}

void Promo_Image::showPopUp() {
    engine().log().info("In");
    // No list yet, or no popup image: nothing is shown and nothing is reported.
    try {
        drawAndShow();
    } catch (const std::exception&) {
    }
}

// Draws until it hits a game not yet pressed or `clicked` reaches the number of games. The count
// is not reset between calls: with three games, once three draws have hit pressed ones, each later
// call gives up at its first such hit.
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
            const std::string name =
                prefs.getString(keys::numbered(keys::ImageNamePrefix, random_No));
            // The name is empty while the index has no cached file; the popup then stays as it is,
            // although random_No has already changed.
            if (isSafeCacheName(name)) {
                // Raising the counter gives this reveal its own number and makes those still
                // decoding out of date.
                startSequence(reveal(cachePath(engine(), name), maxImageSide(engine().settings()),
                                     ++showings_));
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

// The path is taken by value because the coroutine runs on after its caller has returned.
engine::Sequence Promo_Image::reveal(std::filesystem::path file, int maxSide, int showing) {
    ++revealing_;
    auto decoding = engine::OffThread::run(
        [file = std::move(file), maxSide] { return decodeCached(file, maxSide); });
    co_await engine::waitUntil([&decoding] { return engine::OffThread::ready(decoding); });
    // Counted down before the result is fetched, so that neither an early exit nor an exception
    // leaves revealing() true.
    --revealing_;
    std::optional<engine::TextureImage> sprite = decoding.get();
    // A reveal started as number 4 finds 5 here if the popup was hidden meanwhile, and leaves
    // without showing.
    if (!sprite || showing != showings_ || !promoImage) {
        co_return;
    }
    engine::Image& image = *promoImage;
    image.object().setActive(true);
    image.pixelWidth = sprite->width;
    image.pixelHeight = sprite->height;
    image.pixels = std::move(sprite->rgba);
}

// Needs promoImage to be set, already when onStart runs. The counter goes up so that a decode
// still running cannot bring the popup back.
void Promo_Image::destroyPopUp() {
    ++showings_;
    promoImage->object().setActive(false);
}

void Promo_Image::playLink(const std::string& /*link*/) {
    // Throws when no list has arrived or the drawn index lies beyond the store list; nothing is
    // then opened or marked as pressed.
    const std::string& store = store_Ids.value().at(static_cast<std::size_t>(random_No));
    if (isOpenableStoreLink(store)) {
        engine().app().openLink(store);
    } else {
        engine().log().error(
            "promotion store link refused: only http, https and market links open");
    }
    // The game counts as pressed even when its link was refused, so later draws pass over it.
    engine().prefs().setInt(keys::numbered(keys::ImageClickPrefix, random_No), 1);
    destroyPopUp();
}

std::optional<engine::TextureImage> Promo_Image::LoadSprite(engine::Engine& engine,
                                                            const std::string& name) {
    // Tested before the path is built, so a name such as "../x" does not reach the disk.
    if (!isSafeCacheName(name)) {
        return std::nullopt;
    }
    return decodeCached(cachePath(engine, name), maxImageSide(engine.settings()));
}

bool Promo_Image::SaveTexture(engine::Engine& engine, const engine::TextureImage& texture,
                              const std::string& imgname) {
    engine.log().info(imgname);
    if (!isSafeCacheName(imgname)) {
        engine.log().error("promotion image not saved: unsafe file name");
        return false;
    }
    // A failure to create the folder is not reported on its own; the result of the write below
    // decides.
    std::error_code ignored;
    std::filesystem::create_directories(engine.files().dataDir() / kCacheFolder, ignored);
    auto written =
        engine::Files::writeAtomic(cachePath(engine, imgname), PngCodec::encodePng(texture));
    if (!written) {
        engine.log().error("promotion image not saved: " + written.error);
        return false;
    }
    return true;
}

}  // namespace ads
