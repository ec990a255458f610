#pragma once

#include "ads/ButtonTrigger.hpp"

namespace ads {

// A close button: removes the banners and hides the promotion popup.
class DestroyNativeBanner : public ButtonTrigger {
public:
    void OnButtonClick() override;
};

}  // namespace ads
