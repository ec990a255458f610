/*
 * Loads the first or second entry of kSceneList, so reordering that list changes both targets.
 */
#include "levelplay/small/test.hpp"

#include "levelplay/small/SceneList.hpp"
#include "platform/engine/Engine.hpp"

namespace levelplay {

void test::Scene() {
    engine().loadScene(kSceneList[0]);
}

void test::Scene1() {
    engine().loadScene(kSceneList[1]);
}

}  // namespace levelplay
