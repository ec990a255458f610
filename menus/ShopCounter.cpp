/*
 * Switches the shared shop widgets between the states of a sale: free, for sale, owned, purchased,
 * declined and short of funds. It keeps no record of the current state and touches no balance; the
 * derived shop decides which step to call and passes in the price.
 */
#include "menus/ShopCounter.hpp"

#include <string>

namespace menus {

// With five skins, forward from 4 gives 0 and back from 0 gives 4. The count must be at least 1
// for the result to be a valid index.
std::int32_t ShopCounter::stepIndex(std::int32_t index, Direction direction, int count) {
    if (direction == Direction::Forward) {
        ++index;
        return index > count - 1 ? 0 : index;
    }
    --index;
    return index < 0 ? count - 1 : index;
}

void ShopCounter::showFreeSkin(Direction direction) {
    BuyButton->setActive(false);
    PlayButton->setActive(true);
    Text_Price->text = "Owned";
    if (direction == Direction::Back) {
        priceTag->setActive(true);
    }
}

void ShopCounter::showForSale(std::int32_t price) {
    BuyButton->setActive(true);
    PlayButton->setActive(false);
    priceTag->setActive(true);
    Text_Price->text = std::to_string(price);
}

void ShopCounter::showOwned() {
    BuyButton->setActive(false);
    PlayButton->setActive(true);
    // The tag is hidden and Text_Price is left as it was; showForSale sets both again.
    priceTag->setActive(false);
}

void ShopCounter::closeAfterPurchase() {
    BuyCanvas->setActive(false);
    PlayButton->setActive(true);
    priceTag->setActive(false);
}

void ShopCounter::cancelPurchase(std::int32_t price) {
    BuyButton->setActive(true);
    BuyCanvas->setActive(false);
    Text_Price->text = std::to_string(price);
}

void ShopCounter::closeNotEnough() {
    NotEnough->setActive(false);
    BuyButton->setActive(true);
}

}  // namespace menus
