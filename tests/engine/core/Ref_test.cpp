/*
 * Follows weak references to objects and components through destruction: a reference still
 * resolves after destroy(), and turns empty once a frame has run.
 */
#include "CoreTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
struct Marker : Component {};
}  // namespace

TEST(Ref, ReadsEmptyOnceTheTargetIsDestroyed) {
    Scene scene;
    SceneObject& o = scene.createObject("o");
    Marker& m = o.addComponent<Marker>();
    Ref<SceneObject> objectRef(&o);
    Ref<Marker> componentRef(&m);
    Ref<Component> baseRef = componentRef;
    EXPECT_EQ(objectRef.get(), &o);
    EXPECT_EQ(baseRef.get(), &m);
    o.destroy();
    EXPECT_TRUE(objectRef) << "still alive until the end of the frame";
    engine::test::runFrame(scene);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(baseRef);
    EXPECT_EQ(componentRef.get(), nullptr);
}

TEST(Ref, ASlotReusedByANewObjectDoesNotReviveAnOldRef) {
    Scene scene;
    Ref<SceneObject> old(&scene.createObject("old"));
    old->destroy();
    engine::test::runFrame(scene);
    SceneObject& fresh = scene.createObject("fresh");  // likely takes the freed slot
    EXPECT_FALSE(old);
    // Comparing with the new object as well catches a reference that looks only at the slot and
    // not at who occupies it.
    EXPECT_NE(old.get(), &fresh);
}
