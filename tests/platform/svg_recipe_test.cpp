/*
 * Exercises the path from an SVG recipe and its source file to finished SVG text: reading,
 * inflating if gzipped, replacing tokens, and reporting failures by file name. Inputs are written
 * to a temporary folder, and zlib is called directly to pack and unpack them, so the expected
 * bytes don't depend on the code under test. Further tests compare the build's packed art with its
 * source, hold pictures to the shape of their reference size, and read the size from an SVG's root
 * element.
 */
#include "platform/svg_recipe.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>

#include "platform/asset_catalog.h"
#include "platform/asset_check.h"

#include "support/temp_dir.h"

namespace vk {
namespace {

// `text` as a gzip stream, made with zlib directly.
std::string gzipped(const std::string& text) {
  z_stream z{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
  // zlib wrapper.
  EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  // Room for the worst case, because the single deflate call with Z_FINISH below must complete the
  // stream in one go.
  std::string out(deflateBound(&z, static_cast<uLong>(text.size())) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  // Drops the unused room; left in, its zero bytes would follow the stream like the junk in the
  // trailing.svg case.
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

TEST(SvgRecipe, TokensAreReplacedEverywhere) {
  test::TempDir dir;
  test::writeFile(dir.file("car.svg"),
                  "<svg><rect fill=\"{{BODY}}\"/><rect fill=\"{{BODY}}\" stroke=\"{{BODY_DARK}}\"/></svg>");
  // The closing braces belong to the key, so {{BODY}} doesn't match the start of {{BODY_DARK}}.
  SvgRecipe r{"car.svg", {{"{{BODY}}", "#D7263D"}, {"{{BODY_DARK}}", "#921A29"}}};
  std::string svg, error;
  ASSERT_TRUE(buildSvg(r, dir.path(), svg, error)) << error;
  EXPECT_EQ(svg, "<svg><rect fill=\"#D7263D\"/><rect fill=\"#D7263D\" stroke=\"#921A29\"/></svg>");
}

TEST(SvgRecipe, ProblemsNameTheFile) {
  test::TempDir dir;
  test::writeFile(dir.file("left.svg"), "<svg><rect fill=\"{{BODY_LIGHT}}\"/></svg>");
  test::writeFile(dir.file("plain.txt"), "hello");
  struct Case {
    SvgRecipe recipe;
    const char* file;
    const char* says;
  };
  // In the first case the recipe replaces {{BODY}} while the file holds {{BODY_LIGHT}}, so a token
  // left over is an error that names it. gone.svg is deliberately never written.
  const Case cases[] = {
      {{"left.svg", {{"{{BODY}}", "#fff"}}}, "left.svg", "{{BODY_LIGHT}}"},
      {{"plain.txt", {}}, "plain.txt", "not an SVG"},
      {{"gone.svg", {}}, "gone.svg", "cannot read"},
      {{"cut.svg", {}}, "cut.svg", "damaged compressed"},
      {{"trailing.svg", {}}, "trailing.svg", "damaged compressed"},
      {{"flipped.svg", {}}, "flipped.svg", "damaged compressed"},
      {{"packed.txt", {}}, "packed.txt", "not an SVG"},
  };
  const std::string packed = gzipped("<svg width=\"4\" height=\"4\"><rect width=\"4\" height=\"4\"/></svg>");
  // A gzip stream ends in an 8-byte checksum and length. Cutting 6 bytes leaves the compressed
  // data whole but the trailer incomplete, so output that looks finished must still be refused.
  test::writeFile(dir.file("cut.svg"), packed.substr(0, packed.size() - 6));
  test::writeFile(dir.file("trailing.svg"), packed + "junk");
  std::string flipped = packed;
  // One changed bit keeps the file's length, header and trailer as they were, so the damage shows
  // up only on inflating or in the checksum.
  flipped[packed.size() / 2] = static_cast<char>(flipped[packed.size() / 2] ^ 0x10);
  test::writeFile(dir.file("flipped.svg"), flipped);
  // A sound gzip stream around text that is no SVG: the check for SVG has to look at the inflated
  // text.
  test::writeFile(dir.file("packed.txt"), gzipped("hello"));
  for (const Case& c : cases) {
    std::string svg, error;
    EXPECT_FALSE(buildSvg(c.recipe, dir.path(), svg, error));
    EXPECT_NE(error.find(c.file), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(SvgRecipe, ACompressedFileReadsAsThePlainOne) {
  test::TempDir dir;
  std::string big = "<svg>";
  // 5000 elements of about 30 characters give roughly 159,000 characters, with a token in every
  // element.
  for (int i = 0; i < 5000; ++i) big += "<rect x=\"" + std::to_string(i) + "\" fill=\"{{BODY}}\"/>";
  big += "</svg>";  // inflates through many chunks
  test::writeFile(dir.file("plain.svg"), big);
  test::writeFile(dir.file("packed.svg"), gzipped(big));
  std::string plain, packed, error;
  ASSERT_TRUE(buildSvg({"plain.svg", {{"{{BODY}}", "#123456"}}}, dir.path(), plain, error)) << error;
  ASSERT_TRUE(buildSvg({"packed.svg", {{"{{BODY}}", "#123456"}}}, dir.path(), packed, error)) << error;
  EXPECT_EQ(packed, plain);
  // Equality alone would also hold if both results had kept their tokens.
  EXPECT_NE(plain.find("#123456"), std::string::npos);
}

// A gzip stream inflated with zlib directly; empty when it is not one.
std::string gunzipped(const std::string& packed) {
  z_stream z{};
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return {};
  // The output is limited to 40 times the packed size. A stream that needs more doesn't reach its
  // end here and comes back empty, just like a damaged one.
  std::string out(packed.size() * 40, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(packed.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const bool ended = inflate(&z, Z_FINISH) == Z_STREAM_END;
  out.resize(z.total_out);
  inflateEnd(&z);
  return ended ? out : std::string();
}

// What the build put in the asset folder is each picture of assets/art,
// compressed, and inflates to exactly its text.
TEST(SvgRecipe, TheBuildsArtIsTheSourceArtCompressed) {
  const char* assets = std::getenv("VURMAKLINE_ASSET_DIR");
  ASSERT_TRUE(assets && *assets) << "run under CTest, which names the build's asset folder";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(VK_SOURCE_ART_DIR)) {
    const std::string name = entry.path().filename().string();
    const std::string built = test::readFile(std::string(assets) + "/art/" + name);
    // Stops the test before built[0] is read from an empty string.
    ASSERT_GE(built.size(), 2u) << name;
    // 0x1F is the first byte of every gzip stream.
    EXPECT_EQ(static_cast<unsigned char>(built[0]), 0x1F) << name << " is not compressed";
    EXPECT_LT(built.size(), entry.file_size()) << name;
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole pictures.
    EXPECT_TRUE(gunzipped(built) == test::readFile(entry.path().string())) << name << " changed on the way";
    ++files;
  }
  // With an empty source folder the loop would check nothing and pass, so more than 50 pictures
  // must have been seen.
  EXPECT_GT(files, 50);
}

// A picture drawn at its own shape is laid out by its reference size, so an
// SVG of another shape stops the start, named; a stretched one may differ.
TEST(ArtCheck, APictureThatKeepsItsShapeMustHaveItsReferenceSizesShape) {
  struct Case {
    PictureFit fit;
    Vec2 reference;
    bool fine;
  };
  // The plate is 200 x 100, a ratio of 2. A reference of 201 x 100, ratio 2.01, still passes, so a
  // small difference is tolerated; ratios of 1, 3 and 0.5 are refused unless the fit is Stretch.
  const Case cases[] = {
      {PictureFit::Inside, {200, 100}, true},  {PictureFit::Inside, {201, 100}, true},
      {PictureFit::Inside, {100, 100}, false}, {PictureFit::Cover, {300, 100}, false},
      {PictureFit::Frame, {100, 200}, false},  {PictureFit::Stretch, {100, 100}, true},
  };
  test::TempDir dir;
  test::writeFile(dir.file("plate.svg"), "<svg width=\"200\" height=\"100\"><rect width=\"200\" height=\"100\"/></svg>");
  for (const Case& c : cases) {
    // A fresh catalog per case, so that a picture refused earlier can't fail a later one.
    AssetCatalog assets;
    PictureSpec spec{{"plate.svg", {}}, c.reference};
    spec.fit = c.fit;
    assets.addPicture("Plate", spec);
    std::string error;
    EXPECT_EQ(checkArt(assets, dir.path(), error), c.fine) << c.reference.x << " x " << c.reference.y;
    if (!c.fine) {
      EXPECT_NE(error.find("plate.svg"), std::string::npos) << error;
      EXPECT_NE(error.find("Plate"), std::string::npos) << error;
    }
  }
}

TEST(SvgRecipe, TheSizeARootElementGivesItself) {
  struct Case {
    const char* svg;
    bool known;
    float w, h;
  };
  // Width and height win over the viewBox: the first case gives 442 x 40, not 1 x 1. Without them
  // the last two viewBox numbers count, here 81.6 and 64. The size of a child rect must never
  // stand in for the root's, and text without an svg root has no size.
  const Case cases[] = {
      {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"442\" height=\"40\" viewBox=\"0 0 1 1\"></svg>", true, 442, 40},
      {"<?xml version=\"1.0\"?>\n<svg\n viewBox=\"0 0 81.6 64\"><rect width=\"5\" height=\"6\"/></svg>", true, 81.6f, 64},
      {"<svg><rect width=\"5\" height=\"6\"/></svg>", false, 0, 0},
      {"<rect width=\"5\" height=\"6\"/>", false, 0, 0},
  };
  for (const Case& c : cases) {
    float w = 0, h = 0;
    EXPECT_EQ(svgSize(c.svg, w, h), c.known) << c.svg;
    if (!c.known) continue;
    EXPECT_FLOAT_EQ(w, c.w) << c.svg;
    EXPECT_FLOAT_EQ(h, c.h) << c.svg;
  }
}

}  // namespace
}  // namespace vk
