#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/render/TextureImage.hpp"
#include "platform/engine/ui/Image.hpp"

namespace engine {
class Engine;
}

namespace ads {

// The cross-promotion popup: an image of another game that opens the game's store page when
// pressed. The promoted games come with the ad file; their images are downloaded, cached as PNG
// files in the data folder's "promo" folder, and each showing picks at random one of the games
// the player has not pressed yet.
//
// Downloads go one at a time through the process's download queue, in the order the lists
// arrived: a later list waits behind an earlier one, an index that already has a cached file is
// not fetched, and a link fetched once in this run is not fetched again. Decoding and
// re-encoding run off the main thread; the cache folder is kept within "ads.promoCacheMaxFiles"
// and "ads.promoCacheMaxBytes", oldest out first.
class Promo_Image : public engine::Behaviour {
public:
    static constexpr const char* kCacheFolder = "promo";

    // Scene value: the popup; its object is shown and hidden as the popup.
    engine::Ref<engine::Image> promoImage;

    // Absent until the first list arrives.
    std::optional<std::vector<std::string>> store_Ids;
    std::optional<std::vector<std::string>> img_Links;
    static inline engine::Ref<Promo_Image> ins;
    int random_No = 0;
    int clicked = 0;  // draws, over this popup's life, that hit a game already pressed

    Promo_Image();
    ~Promo_Image() override;  // waits for an image being decoded

    void onStart() override;

    void PromoLinks(const std::vector<std::string>& storeIds,
                    const std::vector<std::string>& imgLinks);
    // The chosen game's image is decoded off the main thread (an image of up to
    // "ads.maxImageSide" a side takes longer than a frame); the popup shows once it is decoded,
    // unless the popup was hidden or shown again meanwhile.
    void showPopUp();
    void destroyPopUp();
    // True while an image chosen by showPopUp is being decoded.
    bool revealing() const { return revealing_ > 0; }
    // The press handler; `link` is not used: the store link of the game on show is opened.
    void playLink(const std::string& link);

    // A cached image by its file name; none when there is no such file or it is not an image.
    static std::optional<engine::TextureImage> LoadSprite(engine::Engine& engine,
                                                          const std::string& name);
    // Writes the image as PNG into the cache under `imgname`, replacing a file of that name;
    // false when it was not written. Safe to call off the main thread.
    static bool SaveTexture(engine::Engine& engine, const engine::TextureImage& texture,
                            const std::string& imgname);

private:
    struct PendingImage {
        std::size_t index;
        std::string link;
    };

    struct Fetch;  // one image on its way: download, then decoding and saving off the thread

    engine::Sequence downloadPass();
    // True when the index needs no download: it has its file, or its link was fetched before.
    bool settledWithoutDownload(const PendingImage& image, const std::string& key);
    // Moves the image in flight on; true once it is saved or has failed.
    bool fetchStep();
    void fetched(const PendingImage& image, const std::string& key);
    void trimCache(const std::string& keep);
    void drawAndShow();
    engine::Sequence reveal(std::filesystem::path file, int maxSide, int showing);

    std::deque<PendingImage> pending_;
    // Links fetched in this run: the cache file each was saved as, or none when it gave no image.
    std::map<std::string, std::optional<std::string>, std::less<>> fetched_;
    std::unique_ptr<Fetch> fetch_;
    bool passRunning_ = false;
    int showings_ = 0;  // counts reveals started and hidings: a reveal overtaken shows nothing
    int revealing_ = 0;
};

}  // namespace ads
