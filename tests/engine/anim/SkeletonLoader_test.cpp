/*
 * Feeds skeleton JSON to the loader and checks both outcomes: filled SkeletonData, or a failed
 * result with a log line that names the file and the place. Text goes in through parseSkeleton
 * together with the name to log, while the disk test uses loadSkeletonFile. Good input is the
 * shared test skeleton and a few small documents; bad input is mainly a table whose rows go
 * through one parameterised test.
 */
#include "engine/anim/SkeletonLoader.h"

#include "engine/core/Log.h"
#include "test_skeleton.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace engine {
namespace {

TEST(SkeletonLoaderTest, ReadsBonesSlotsAttachmentsAndAnimations) {
    std::shared_ptr<const SkeletonData> data = testing::testSkeleton();
    // A fatal check, since the lines below index into the vector and would read past its end if
    // bones were lost.
    ASSERT_EQ(data->bones.size(), 4u);
    EXPECT_EQ(data->bones[2].name, "hand");
    // Parents are stored as indices: 1 is "arm", and -1 marks a bone without a parent.
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_FLOAT_EQ(data->bones[1].x, 10);
    EXPECT_EQ(data->bones[0].parent, -1);

    ASSERT_EQ(data->slots.size(), 2u);
    const SlotData& eye = data->slots[1];
    EXPECT_EQ(eye.bone, 2);
    ASSERT_EQ(eye.attachments.size(), 2u);
    // The slot keeps its starting attachment as an index into its own list, so the name has to be
    // looked up through it.
    EXPECT_EQ(eye.attachments[static_cast<size_t>(eye.attachment)].name, "open");
    const Attachment& closed = eye.attachments[static_cast<size_t>(eye.findAttachment("closed"))];
    EXPECT_EQ(closed.kind, AttachmentKind::Line);
    EXPECT_FLOAT_EQ(closed.lineWidth, 0.2f);
    // Hex 88 is 136, and a colour written with six digits gets an alpha of 1.
    EXPECT_EQ(data->slots[0].attachments[0].fill, (Color{1, 136.0f / 255, 0, 1}));

    const Animation* raise = data->findAnimation("raise");
    ASSERT_NE(raise, nullptr);
    EXPECT_FLOAT_EQ(raise->duration, 1) << "the last key's time when no duration is given";
    // The only key of "wag" is at time 0, so a duration taken from its keys would be 0 instead of
    // 0.5.
    EXPECT_FLOAT_EQ(data->findAnimation("wag")->duration, 0.5f) << "an explicit duration wins";
    EXPECT_TRUE(data->findAnimation("blink")->releaseAtEnd);
    // "l_raise" has no keys or duration in the file; its one second comes from the animation it
    // mirrors.
    EXPECT_FLOAT_EQ(data->findAnimation("l_raise")->duration, 1);
}

TEST(SkeletonLoaderTest, ReadsCurvesByNameAndByControlPoints) {
    SkeletonLoadResult result = parseSkeleton(R"({
      "bones": [{"name": "root"}],
      "animations": {"a": {"bones": {"root": {"rotate": [
        {"time": 0, "value": 0, "curve": "stepped"},
        {"time": 1, "value": 1, "curve": "easeInOut"},
        {"time": 2, "value": 2, "curve": [0.1, 0.2, 0.3, 0.4]},
        {"time": 3, "value": 3}
      ]}}}}
    })", "curves.json");
    ASSERT_TRUE(result.ok);
    const auto& keys = result.data->animations[0].bones[0].rotate;
    EXPECT_EQ(keys[0].curve.kind, Curve::Kind::Stepped);
    EXPECT_EQ(keys[1].curve.kind, Curve::Kind::Bezier);
    // A named curve is stored as a Bezier with its control points, so nothing of the name remains
    // to compare.
    EXPECT_FLOAT_EQ(keys[1].curve.x1, 0.42f);
    // The array is ordered x1, y1, x2, y2, which makes 0.4 the y2.
    EXPECT_FLOAT_EQ(keys[2].curve.y2, 0.4f);
    // The last key names no curve and falls back to linear.
    EXPECT_EQ(keys[3].curve.kind, Curve::Kind::Linear);
}

// One malformed document and the log line expected for it. The pointers own nothing, so the
// strings behind them must outlive the test run.
struct BadFile {
    const char* name;
    const char* json;
    const char* logLine;  // the line the loader must write
};

class SkeletonLoaderErrorTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(SkeletonLoaderErrorTest, LogsFileAndJsonPathAndGivesAnEmptySkeleton) {
    const BadFile& c = GetParam();
    LogCapture log;
    SkeletonLoadResult result = parseSkeleton(c.json, "art/broken.json");
    EXPECT_FALSE(result.ok);
    // Even a failed load returns data, empty but not null, so a caller can build a skeleton from
    // it without a check.
    ASSERT_NE(result.data, nullptr);
    EXPECT_TRUE(result.data->bones.empty());
    EXPECT_TRUE(result.data->slots.empty());
    EXPECT_TRUE(result.data->animations.empty());
    EXPECT_EQ(result.data->source, "art/broken.json");
    // Exactly one line: the first error must not be followed by others that it causes.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], c.logLine);
}

// Two valid bones shared by many rows, so that such a row fails only through the part it adds.
constexpr const char* kBones = R"("bones": [{"name": "root"}, {"name": "head", "parent": "root"}])";
// The text passed in must begin with a comma, as it follows the bones member. Starting from a
// std::string is needed because two character pointers cannot be added.
#define SKELETON(rest) (std::string("{") + kBones + rest + "}")

// Each row holds the test's name, the JSON and the expected log line. Indices in the logged paths
// count from zero, so the second of two bones named "a" is reported at /bones/1/name. Messages are
// compared whole, so rewording one in the loader means changing its row here.
const std::string kCases[][3] = {
    {"unknown_slot_bone", SKELETON(R"(, "slots": [{"name": "s", "bone": "heda"}])"),
     "ANIM: art/broken.json: /slots/0/bone: unknown bone \"heda\""},
    {"unknown_animation_bone", SKELETON(R"(, "animations": {"wave": {"bones": {"tial": {"rotate": [{"time": 0, "value": 1}]}}}})"),
     "ANIM: art/broken.json: /animations/wave/bones/tial: unknown bone \"tial\""},
    {"unknown_animation_slot", SKELETON(R"(, "animations": {"blink": {"slots": {"eyez": {}}}})"),
     "ANIM: art/broken.json: /animations/blink/slots/eyez: unknown slot \"eyez\""},
    {"unknown_field", R"({"bones": [{"name": "root", "colour": "#fff"}]})",
     "ANIM: art/broken.json: /bones/0/colour: unknown field \"colour\""},
    {"wrong_type", R"({"bones": [{"name": "root", "x": "left"}]})",
     "ANIM: art/broken.json: /bones/0/x: expected a number"},
    {"parent_after_child", R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
     "ANIM: art/broken.json: /bones/0/parent: unknown bone \"b\" (parents come before their children)"},
    {"duplicate_bone", R"({"bones": [{"name": "a"}, {"name": "a"}]})",
     "ANIM: art/broken.json: /bones/1/name: bone \"a\" is defined twice"},
    {"unknown_attachment", SKELETON(R"(, "slots": [{"name": "s", "bone": "head", "attachment": "x"}])"),
     "ANIM: art/broken.json: /slots/0/attachment: slot \"s\" has no attachment \"x\""},
    {"unknown_attachment_type", SKELETON(R"(, "slots": [{"name": "s", "bone": "head", "attachments": {"a": {"type": "star"}}}])"),
     "ANIM: art/broken.json: /slots/0/attachments/a/type: unknown attachment type \"star\" (ellipse, roundedRect, polygon, line, arc, picture)"},
    {"shape_without_paint", SKELETON(R"(, "slots": [{"name": "s", "bone": "head", "attachments": {"a": {"type": "ellipse", "width": 1, "height": 1}}}])"),
     "ANIM: art/broken.json: /slots/0/attachments/a: draws nothing: give it a \"fill\" or an \"outline\""},
    {"bad_colour", SKELETON(R"(, "slots": [{"name": "s", "bone": "head", "color": "orange"}])"),
     "ANIM: art/broken.json: /slots/0/color: expected a colour \"#rrggbb\" or \"#rrggbbaa\""},
    {"keys_out_of_order", SKELETON(R"(, "animations": {"a": {"bones": {"head": {"rotate": [{"time": 1, "value": 0}, {"time": 0.5, "value": 1}]}}}})"),
     "ANIM: art/broken.json: /animations/a/bones/head/rotate/1/time: keys must be in time order"},
    {"bad_curve", SKELETON(R"(, "animations": {"a": {"bones": {"head": {"rotate": [{"time": 0, "value": 0, "curve": [2, 0, 1, 1]}]}}}})"),
     "ANIM: art/broken.json: /animations/a/bones/head/rotate/0/curve: x1 and x2 must lie in [0, 1]"},
    {"attachment_key_unknown", SKELETON(R"(, "slots": [{"name": "s", "bone": "head"}], "animations": {"a": {"slots": {"s": {"attachment": [{"time": 0, "name": "shut"}]}}}})"),
     "ANIM: art/broken.json: /animations/a/slots/s/attachment/0/name: slot \"s\" has no attachment \"shut\""},
    {"mirror_of_unknown", SKELETON(R"(, "animations": {"l_a": {"mirrorOf": "a"}})"),
     "ANIM: art/broken.json: /animations/l_a/mirrorOf: unknown animation \"a\""},
    {"missing_bones", R"({"slots": []})", "ANIM: art/broken.json: /bones: missing"},
    {"not_an_object", R"([1, 2])", "ANIM: art/broken.json: /: expected an object"},
};

std::vector<BadFile> badFiles() {
    std::vector<BadFile> files;
    // The pointers borrow from kCases, which lives until the program ends; strings built inside
    // this function would be gone before the tests run.
    for (const auto& c : kCases) files.push_back({c[0].c_str(), c[1].c_str(), c[2].c_str()});
    return files;
}

INSTANTIATE_TEST_SUITE_P(Malformed, SkeletonLoaderErrorTest, ::testing::ValuesIn(badFiles()),
                         [](const ::testing::TestParamInfo<BadFile>& param) { return std::string(param.param.name); });

TEST(SkeletonLoaderTest, InvalidJsonNamesTheFileAndThePlace) {
    LogCapture log;
    // The comma before the closing brace is the mistake, and it stands on the second line of the
    // text.
    SkeletonLoadResult result = parseSkeleton("{\"bones\": [\n{\"name\": \"root\",}]}", "art/cat.json");
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(log.lines().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The wording after the prefix is left open except for the line number.
    EXPECT_EQ(log.lines()[0].rfind("ANIM: art/cat.json: not valid JSON: ", 0), 0u) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("line 2"), std::string::npos) << log.lines()[0];
}

TEST(SkeletonLoaderTest, CommentsAreAllowed) {
    // Standard JSON has no comments, so the loader has to let through both the line form and the
    // block form.
    SkeletonLoadResult result = parseSkeleton("{ // the cat\n \"bones\": [{\"name\": \"root\"}] /* one */ }", "c.json");
    EXPECT_TRUE(result.ok);
}

TEST(SkeletonLoaderTest, FilesAreReadFromDisk) {
    std::string path = ::testing::TempDir() + "/skeleton_loader_test.json";
    {
        // The enclosing block destroys the stream, which flushes and closes the file before the
        // loader opens it.
        std::ofstream out(path);
        out << testing::kTestSkeleton;
    }
    // The first argument is the path to open; the second is the name kept as the data's source and
    // used in log lines.
    SkeletonLoadResult loaded = loadSkeletonFile(path, "art/test.json");
    EXPECT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.data->source, "art/test.json");
    EXPECT_EQ(loaded.data->animations.size(), 7u);
    // With the file removed, the same path serves as the missing file below.
    std::remove(path.c_str());

    LogCapture log;
    SkeletonLoadResult missing = loadSkeletonFile(path, "art/gone.json");
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(log.contains("ANIM: art/gone.json: cannot open "));
}

}  // namespace
}  // namespace engine
