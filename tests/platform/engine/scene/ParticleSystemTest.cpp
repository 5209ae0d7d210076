/*
 * Steps particle systems at 60 frames per second and checks how many particles live, and when a
 * finished system leaves its scene.
 */
#include <gtest/gtest.h>

#include "engine/StageFixture.h"
#include "engine/base/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

class ParticleSystemTest : public quorvel::test::StageFixture {};

TEST_F(ParticleSystemTest, EmitsAtItsRateUpToItsCapOnlyWhileOnStage) {
    ParticleSystem* sparks = ParticleSystem::createWithTotalParticles(10);
    sparks->setEmissionRate(30.0f);
    sparks->setLife(10.0f);
    sparks->setLifeVar(0.0f);
    // Keeps the node alive for the frames it spends without a parent; the release at the end
    // balances it.
    sparks->retain();
    frames(30);
    EXPECT_EQ(sparks->getParticleCount(), 0u);
    runNewScene()->addChild(sparks);
    frames(10);  // 1/6 s at 30 per second
    EXPECT_EQ(sparks->getParticleCount(), 5u);
    // At 30 per second there would be 35 by now; the cap holds them at 10, and a life of 10 s lets
    // none die.
    frames(60);
    EXPECT_EQ(sparks->getParticleCount(), 10u);
    sparks->release();
}

TEST_F(ParticleSystemTest, AFiniteEmissionDiesOutAndCanRemoveItself) {
    Scene* scene = runNewScene();
    ParticleSystem* burst = ParticleSystem::createWithTotalParticles(100);
    burst->setDuration(0.5f);
    burst->setLife(0.5f);
    burst->setLifeVar(0.0f);
    burst->setAutoRemoveOnFinish(true);
    scene->addChild(burst);
    frames(30);
    EXPECT_FALSE(burst->isActive());
    EXPECT_GT(burst->getParticleCount(), 0u);
    // The last particles outlive the emission by 0.5 s, 30 frames. burst may be gone after that,
    // so the scene is asked instead.
    frames(40);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
