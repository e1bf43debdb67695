// Icons as pictures: a kept icon becomes a sprite of 40 pixels per unit about its centre that
// the asset reader serves from memory, and an icon downloaded again is a new picture.
#include <gtest/gtest.h>

#include "crosspromo/PromoFiles.h"
#include "engine/AssetReader.h"
#include "engine/MemoryAssets.h"

TEST(PromoFiles, IconSpritesAreCentredAtFortyPixelsPerUnitAndReplacedWhole) {
  const PromoTexture first{"/data/SelfCrossPromo_0.png", "first bytes", 32, 16};
  const PromoSprite sprite = PromoFiles::SpriteFromTex2d(first);
  EXPECT_EQ(sprite.pixelsPerUnit, 40.f);
  EXPECT_EQ(sprite.worldSize(), (engine::Vec2{0.8f, 0.4f}));
  EXPECT_EQ(sprite.pivot, (engine::Vec2{0.5f, 0.5f}));

  engine::AssetReader assets("/nowhere");
  EXPECT_EQ(assets.bytes(sprite.picture.path), "first bytes");
  // The same bytes again: the same picture.
  EXPECT_EQ(PromoFiles::SpriteFromTex2d(first).picture, sprite.picture);
  // New bytes for the file: a new picture, and the old one is gone.
  const PromoSprite second = PromoFiles::SpriteFromTex2d({first.file, "second bytes", 32, 16});
  EXPECT_NE(second.picture, sprite.picture);
  EXPECT_EQ(assets.bytes(second.picture.path), "second bytes");
  EXPECT_FALSE(assets.exists(sprite.picture.path));
  engine::MemoryAssets::drop(first.file);
}
