// The generated asset pack read back through the engine's own loaders: every file loads without
// a warning, the nodes, slots, bones and animations the rooms look up are there, and every canvas
// has the pixel size of the pictures painted onto it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/base/FileSystem.h"
#include "engine/image/Image.h"
#include "engine/image/WarningLog.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/particle/ParticleDefinition.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"

using engine::Node;
using engine::RefPtr;

namespace {

namespace fs = std::filesystem;

// Puts n in decimal where the first "%d" stands and keeps the text on both sides:
// "quyu_huawen%d_makeup" with 3 gives "quyu_huawen3_makeup". The pattern must contain a "%d"; a
// second one would stay as it is.
std::string numbered(const std::string& pattern, int n) {
    const auto pos = pattern.find("%d");
    return pattern.substr(0, pos) + std::to_string(n) + pattern.substr(pos + 2);
}

// Bare file names, without the folder, of the entries directly in the pack folder. The extension
// includes its dot, and the order is whatever the file system gives. A folder that cannot be
// opened yields an empty list instead of an exception, so a caller that loops over the result
// should also check how many it got.
std::vector<std::string> packFiles(const std::string& extension) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(VEXORINE_ASSET_DIR, ec))
        if (e.path().extension() == extension) out.push_back(e.path().filename().string());
    return out;
}

// Depth-first search by name (layouts nest their nodes).
Node* find(Node* root, const std::string& name) {
    // A null root is allowed: a layout that failed to load then shows up as nodes not found, not
    // as a crash.
    if (!root) return nullptr;
    // A node is tested before its children and children in their order, so of several nodes with
    // one name the first on that walk is returned.
    if (root->getName() == name) return root;
    for (const auto& c : root->getChildren())
        if (Node* f = find(c.get(), name)) return f;
    return nullptr;
}

// The base fixture gives each test a fresh director, a running scene and a 768 x 1024 window; this
// one points the file system at the built pack.
class PackTest : public enginetest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        engine::FileSystem::setAssetRoot(VEXORINE_ASSET_DIR);
        // A fatal failure in SetUp keeps the test body from running, so a pack that was not built
        // gives this one message and not a failure for every file.
        ASSERT_TRUE(engine::FileSystem::exists("makeup.csb")) << "build the pack first (target assets)";
    }
    // The returned pointer owns the tree, while find() hands out plain pointers into it. Callers
    // therefore keep the result in a local for as long as they use nodes found in it.
    RefPtr<Node> layout(const std::string& file) {
        RefPtr<Node> root = engine::LayoutLoader::load(file);
        return root;
    }
};

// Loads whatever the pack folder holds, not a fixed list, so a newly added file is covered at
// once. One log listens through all three kinds of file and is judged at the end.
TEST_F(PackTest, EveryLayoutSkeletonAndParticleFileLoadsWithoutWarnings) {
    WarningLog log;
    const auto layouts = packFiles(".csb");
    // A lower bound, because an empty list would let the loop below pass without loading anything.
    EXPECT_GE(layouts.size(), 33u);  // every layout the rooms load
    for (const auto& f : layouts) EXPECT_TRUE(layout(f)) << f;
    int skeletons = 0;
    for (const auto& f : packFiles(".atlas")) {
        // Cuts the six characters of ".atlas": "guanka1.atlas" becomes "guanka1", the base name
        // that the skeleton's files share.
        const std::string base = f.substr(0, f.size() - 6);
        // An atlas with no .json beside it is not a skeleton and is not counted.
        if (!engine::FileSystem::exists(base + ".json")) continue;
        ++skeletons;
        auto s = engine::SkeletonAnimation::create(base);
        ASSERT_TRUE(s) << base;
        // The data is loaded a second time on its own because its animation table supplies the
        // names to play.
        auto data = engine::SkeletonData::load(base + ".json");
        ASSERT_TRUE(data) << base;
        for (const auto& [name, anim] : data->getAnimations()) {
            // Each animation is started and moved on by 0.3 s, so a warning that comes up only
            // while a pose is applied reaches the log too.
            s->setAnimation(0, name, true);
            s->update(0.3f);
        }
    }
    // The exact count catches a skeleton whose .json or .atlas is gone, which the loop above would
    // pass over silently. It equals the number of rows in the table of the next test, so a new
    // skeleton belongs in both places.
    EXPECT_EQ(skeletons, 11);
    for (const auto& f : packFiles(".plist")) {
        // A new definition for each file, so a failed load cannot leave the previous file's
        // texture name to be checked.
        engine::ParticleDefinition def;
        EXPECT_TRUE(engine::ParticleDefinition::load(f, def)) << f;
        EXPECT_TRUE(engine::FileSystem::exists(def.texture)) << f << " texture " << def.texture;
    }
    // The streamed text is evaluated only when the expectation fails, and then the log has at
    // least one line, so front() is not called on an empty list.
    EXPECT_TRUE(log.empty()) << log.lines.front();
}

// Animations, slots and bones are asked for by string, so a renamed one still compiles; this table
// is what notices it.
TEST_F(PackTest, SkeletonsCarryTheAnimationsSlotsAndBonesTheGameAsksFor) {
    struct Want {
        std::string name;
        std::vector<std::string> animations;
    };
    // The five buildings must offer the same six animations, so they share one list.
    const std::vector<std::string> building = {"daijikaishi", "daijikaishi_chixu", "daijijieshu", "daijijieshu_chixu",
                                               "daiji", "xuanze"};
    const std::vector<Want> wants = {
        {"kaichang", {"kaichangkaishi", "kaichangchixu"}},
        {"guanka1", building}, {"guanka2", building}, {"guanka3", building}, {"guanka4", building}, {"guanka5", building},
        {"fuhuojiexuanzeyemian", {"xuanzeyemian"}},
        {"xuanzeyemian_qianjing", {"xuanzeyemian_qianjing"}},
        {"zhanshichangjing", {"zhanshichangjing"}},
        {"zhanshichangjingqianjing", {"zhanshichangjingqianjing"}},
        {"caidanbeijingdonghua", {"animation"}},
    };
    for (const auto& w : wants) {
        auto s = engine::SkeletonAnimation::create(w.name);
        ASSERT_TRUE(s) << w.name;
        for (const auto& a : w.animations) EXPECT_TRUE(s->hasAnimation(a)) << w.name << " " << a;
    }
    // The table's first row has already created this skeleton, and a failure there would have
    // ended the test.
    auto start = engine::SkeletonAnimation::create("kaichang");
    EXPECT_TRUE(start->findSlot("anjian"));
    EXPECT_TRUE(start->findBone("bone33"));
}

TEST_F(PackTest, BuildingsStandOnTheirOriginSoTheirTapBoxIsTheBuilding) {
    // The street tests (0, 0, box width, box height) in each building's own space.
    for (int k = 1; k <= 5; ++k) {
        auto s = engine::SkeletonAnimation::create("guanka" + std::to_string(k));
        ASSERT_TRUE(s);
        s->setAnimation(0, "daiji", true);
        // A step of zero seconds before the box is read, so the building is measured at the very
        // start of the animation.
        s->update(0);
        const engine::Rect box = s->getBoundingBox();
        // The lower left corner may be off by two units at most. A building 200 wide that was
        // centred on its origin would start at x = -100 and fail, although its size is fine.
        EXPECT_NEAR(box.origin.x, 0, 2) << k;
        EXPECT_NEAR(box.origin.y, 0, 2) << k;
        // Guards against an empty or tiny box, which would also lie near the origin.
        EXPECT_GT(box.size.width, 150) << k;
        EXPECT_GT(box.size.height, 150) << k;
    }
}

TEST_F(PackTest, LayoutsHoldTheNodesTheRoomsLookUp) {
    struct Want {
        std::string file;
        std::vector<std::string> nodes;
    };
    // Not const, because the makeup row gets more names from the loop after the table.
    std::vector<Want> wants = {
        {"xiangce.csb", {"xiangce4", "zi", "picture", "zhaopianquyu_xuanze", "zuojiantou_xuanze", "youjiantou_xuanze",
                         "exitxiangce"}},
        {"printscreen.csb", {"jietu_quyu", "print_close1", "print_photos1", "print_email1", "print_back", "print_bg1"}},
        {"makeup.csb", {"face_kongbai_makeup", "eye_kongbai", "eye_makeup", "brow_kongbai", "eyeliner_kongbai",
                        "brow_makeup", "eye_shadow_kongbai", "blush_kongbai", "mouth_makeup", "biyan1_makeup", "haimian",
                        "chushihair_makeup", "hair1_makeup", "earring", "necklace"}},
        {"makeup_ui.csb", {"page", "eyebox_makeup", "hairbox_makeup", "earring_box_makeup", "necklace_box_makeup"}},
        {"makeup_ui2.csb", {"quyu_zhuomian2_makeup"}},
        {"mask.csb", {"mianmo_kongbai", "biyan_mask", "lemon1_mask", "lemon2_mask", "pouch4_mask", "pouch_4_mask",
                      "pouch_mask", "yanjing1_touming", "yanjing2_touming", "ance", "freckles_mask"}},
        {"mask_ui.csb", {"page", "page2", "page4", "brush1_mask", "brush2_mask", "baoshi4_mask", "baoshi4_gai_mask",
                         "baoshi4_gai_mask1", "shower_mask", "browclipper3_mask", "acne_needle3_mask", "mianqian3_mask",
                         "brush5_mask", "puff5_mask", "bottle1_mask", "qiedougao3_mask", "bottle2_mask", "bottle5_mask",
                         "puffbox5_mask"}},
        {"dressup.csb", {"girl_kongbai_dressup", "eye_dressup", "eye_dressup_makeup", "face_kongbai_dressup", "eyebiyan",
                         "hat_dressup", "hair_dressup", "_hair_dress", "chushihair_dress", "_chushihair_dress",
                         "dress_dressup", "shoes_dressup", "caidanweizhi", "zuoshouzhijia", "youshouzhijia"}},
        {"dressup_ui.csb", {"weidianji"}},
        {"dressup_jiazi.csb", {"quyu_dressup"}},
        {"meijia.csb", {"zhijia", "quanshou", "jiantou"}},
        {"meijia_danzhi.csb", {"danzhi", "zhijiameijia", "shouzhi", "_xiaozhi_lxy", "_zhongzhi_lxy", "_muzhi_lxy",
                               "duihao_lxy", "heidi_lxy", "_zhijia_1_danzhi_kongbai", "_zhijia_2_danzhi_kongbai",
                               "cunailpolishoil_kongbai", "liangpian_kongbai", "huawen_kongbai", "shuizuan"}},
        {"meijia_ui1.csb", {"quyu_zhuomian2_lxy", "liebiao_tishi_lxy"}},
        {"meijia_ui3.csb", {"zuan_tiaozhengkuang", "_tzanniu1_lxy", "_tzanniu6_lxy"}},
        {"meijia_ui5.csb", {"changehand", "zuoshou_button", "youshou_button"}},
        {"bg_show_fuhuojie.csb", {"quanshou", "quanshou_Copy"}},
        {"card.csb", {"yanse_card", "huawen_card", "biaoti_card", "tuan_card", "qianmingkuang_card"}},
        {"card_ui.csb", {"gongjulan", "zigongjulan"}},
        {"card_jiazi.csb", {"quyu_gongjulan2_card", "quyu_gongjulan_qianming", "qianmingbufen", "kuangdi_card",
                            "baocun_qianming", "lajitong_qianming"}},
        {"drawNode.csb", {"touming"}},
        {"caidan.csb", {"caidan", "caidantouming", "yanse_caidan", "huawen_caidan", "tuan_caidan", "zhuangshi_caidan",
                        "touying_caidan"}},
        {"caidan_ui.csb", {"zhugongjukuang", "zigongjukuang", "quyu_zhuomian2_caidan"}},
    };
    // Adds 24 names, from "quyu_huawen1_makeup" and "huawen1_makeup" up to number 12. The index 2
    // is the position of makeup.csb in the table, so a row inserted above it would send these
    // names to the wrong layout.
    for (int n = 1; n <= 12; ++n) {
        wants[2].nodes.push_back(numbered("quyu_huawen%d_makeup", n));
        wants[2].nodes.push_back(numbered("huawen%d_makeup", n));
    }
    for (const auto& w : wants) {
        RefPtr<Node> root = layout(w.file);
        // The search covers the whole tree, so a node may move to another parent without failing
        // here; the tests that care about the parent ask for it themselves.
        for (const auto& n : w.nodes) EXPECT_TRUE(find(root.get(), n)) << w.file << ": " << n;
    }
    // The root's name is compared letter for letter with the spelling stored in the layout.
    EXPECT_EQ(layout("dressup.csb")->getName(), "grilNode");
}

// Covers what a search by name cannot: how many children a holder has and which page a tool lies
// on. Exact counts stand where the number itself matters, lower bounds where further children are
// allowed.
TEST_F(PackTest, ChildOrdersAndCountsMatchTheRooms) {
    // Tray pages: the locked pattern brushes one each on pages 2..5, lemons on page 2, pads on page 4.
    RefPtr<Node> tray = layout("makeup_ui.csb");
    Node* pages = find(tray.get(), "page");
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->getChildren().size(), 9u);
    const char* locked[4] = {"huawen_brush3", "huawen_brush6", "huawen_brush9", "huawen_brush12"};
    for (int k = 0; k < 4; ++k) {
        // k runs from 0 while the pages with a locked brush start at 2: k = 0 looks for
        // huawen_brush3 on page2, k = 3 for huawen_brush12 on page5.
        Node* page = pages->getChildByName("page" + std::to_string(k + 2));
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->getChildByName(locked[k])) << locked[k];
    }
    RefPtr<Node> spa = layout("mask_ui.csb");
    Node* spaPages = find(spa.get(), "page");
    ASSERT_TRUE(spaPages);
    EXPECT_EQ(spaPages->getChildren().size(), 5u);
    EXPECT_TRUE(spaPages->getChildByName("page2")->getChildByName("lemon1_mask"));
    EXPECT_TRUE(spaPages->getChildByName("page2")->getChildByName("lemon2_mask"));
    EXPECT_TRUE(spaPages->getChildByName("page4")->getChildByName("pouch4_mask"));
    EXPECT_TRUE(spaPages->getChildByName("page4")->getChildByName("pouch_4_mask"));
    // Every tray tool that can be dragged has its shadow "_" + name beside it.
    for (Node* p : {pages, spaPages})
        for (const auto& page : p->getChildren()) {
            // The names of a page are gathered first, so a shadow may come before or after its
            // tool among the children.
            std::set<std::string> names;
            for (const auto& t : page->getChildren()) names.insert(t->getName());
            for (const auto& n : names) {
                // Only names with "brush" in them are checked, leaving out those that contain
                // "box" or "tong". Names that start with "_" are shadows themselves: "brush1_mask"
                // needs "_brush1_mask", but without this test "_brush1_mask" would in turn need
                // "__brush1_mask".
                if (n.find("brush") != std::string::npos && n.find("box") == std::string::npos && n.find("tong") == std::string::npos && n[0] != '_') {
                    EXPECT_TRUE(names.count("_" + n)) << n;
                }
            }
        }

    RefPtr<Node> hand = layout("meijia.csb");
    EXPECT_EQ(find(hand.get(), "zhijia")->getChildren().size(), 5u);
    EXPECT_GE(find(hand.get(), "quanshou")->getChildren().size(), 11u);
    EXPECT_GE(find(hand.get(), "jiantou")->getChildren().size(), 5u);
    RefPtr<Node> show = layout("bg_show_fuhuojie.csb");
    EXPECT_GE(find(show.get(), "quanshou_Copy")->getChildren().size(), 11u);
    RefPtr<Node> categories = layout("meijia_ui2.csb");
    EXPECT_EQ(categories->getChildren().size(), 5u);
    RefPtr<Node> bar = layout("meijia_ui4.csb");
    // Must be fatal, as the next line reads child 0.
    ASSERT_FALSE(bar->getChildren().empty());
    EXPECT_GE(bar->getChildren()[0]->getChildren().size(), 4u);  // backdrop + three sizes
    RefPtr<Node> dress = layout("dressup_ui.csb");
    int buttons = 0;
    // Each comparison adds 1 or 0, so children without "button" in their name may stand among the
    // five and are not counted.
    for (const auto& c : find(dress.get(), "weidianji")->getChildren()) buttons += c->getName().find("button") != std::string::npos;
    EXPECT_EQ(buttons, 5);
    RefPtr<Node> girl = layout("dressup.csb");
    for (const char* g : {"zuoshouzhijia_chushi", "zuoshouzhijia_chushi_gaoguang", "zuoshouzhijia", "youshouzhijia_chushi",
                          "youshouzhijia_chushi_gaoguang", "youshouzhijia"})
        EXPECT_EQ(find(girl.get(), g)->getChildren().size(), 5u) << g;
    RefPtr<Node> egg = layout("caidan_ui.csb");
    EXPECT_EQ(find(egg.get(), "zhugongjukuang")->getChildren().size(), 5u);  // child 0 is not a button
    RefPtr<Node> card = layout("card_ui.csb");
    EXPECT_EQ(find(card.get(), "gongjulan")->getChildren().size(), 5u);
    RefPtr<Node> book = layout("xiangce.csb");
    EXPECT_EQ(find(book.get(), "zi")->getChildren().size(), 5u);  // one label per picture kind
}

TEST_F(PackTest, CloseUpFingersRunFromAboveTheNailToTheBottomOfATallWindow) {
    // The close-up panel is design space. A 9:16 window fits the layout by its width and so shows
    // (1920 / (1080 / 768) - 1024) / 2 design points below it; a finger ending higher hangs in
    // mid-air there. Its tip has to clear the close-up nail (centre 573.5, 240 tall).
    const float below = (1920.0f * 768.0f / 1080.0f - 1024.0f) / 2.0f;
    // With the numbers filled in, 1920 x 768 / 1080 is 1365.33 design points of visible height;
    // less 1024 and halved, about 170.67 of them lie below the panel.
    RefPtr<Node> closeUp = layout("meijia_danzhi.csb");
    Node* fingers = find(closeUp.get(), "shouzhi");
    ASSERT_TRUE(fingers);
    for (const char* name : {"_xiaozhi_lxy", "_zhongzhi_lxy", "_muzhi_lxy"}) {
        Node* finger = fingers->getChildByName(name);
        ASSERT_TRUE(finger) << name;
        const engine::Rect box = finger->getBoundingBox();
        // The lower end has to reach y = -170.67 or less, since y = 0 is only the bottom of the
        // panel and not of the window.
        EXPECT_LE(box.minY(), -below) << name;
        // The nail's top edge is at 573.5 + 120 = 693.5, and 40 more points are asked for, so the
        // finger must reach 733.5.
        EXPECT_GE(box.maxY(), 573.5f + 120.0f + 40.0f) << name;
        // 384 is the middle of the 768 point design width.
        EXPECT_NEAR(box.midX(), 384.0f, 0.5f) << name;
    }
}

TEST_F(PackTest, CanvasesAndThePicturesPaintedOnThemShareOnePixelSize) {
    // One canvas, or one numbered series of canvases, with its pictures. The range first to last
    // includes both ends. The pictures pattern always has a "%d"; the canvas has one only when
    // canvasNumbered is set.
    struct Family {
        std::string canvas, pictures;
        int first, last;
        bool canvasNumbered;
    };
    const std::vector<Family> families = {
        {"brow_kongbai.png", "brow%d.png", 1, 4, false},
        {"eye_shadow_kongbai.png", "eye_shadow%d.png", 1, 6, false},
        {"blush_kongbai.png", "blush%d.png", 1, 6, false},
        {"mouth_makeup.png", "mouth%d.png", 1, 6, false},
        {"eyeliner_kongbai.png", "eyeliner%d.png", 1, 4, false},
        {"brow_makeup.png", "eyebrow%d.png", 1, 4, false},
        {"quyu_huawen%d_makeup.png", "huawen%d_makeup.png", 1, 12, true},
        {"eye_kongbai.png", "eye%d.png", 1, 12, false},
        {"mianmo_kongbai.png", "mask%d.png", 1, 3, false},
        {"zhijiayou_kongbai_lxy.png", "cunailpolishoil%d_lxy.png", 1, 12, false},
        {"zhijia_kongbai_lxy.png", "liangpiannailpolishoil%d_lxy.png", 1, 13, false},
        {"zhijia_huawen_kongbai_lxy.png", "huawenjubu%d_lxy.png", 1, 20, false},
        {"zhijiayou_kongbai_lxy.png", "_zhijia%d_1_danzhi.png", 1, 12, false},
        {"caidantouming.png", "yanse%d_caidan.png", 1, 20, false},
    };
    for (const auto& f : families) {
        for (int n = f.first; n <= f.last; ++n) {
            // A fixed canvas name must not go through numbered(), which needs a "%d" to replace.
            // In the numbered row, n = 3 pairs quyu_huawen3_makeup.png with huawen3_makeup.png; in
            // the first row brow_kongbai.png is compared with brow1.png to brow4.png in turn.
            const std::string canvasName = f.canvasNumbered ? numbered(f.canvas, n) : f.canvas;
            auto canvas = engine::Image::createFromFile(canvasName);
            auto picture = engine::Image::createFromFile(numbered(f.pictures, n));
            // Emptiness is checked before the sizes, because two images that both failed to load
            // could otherwise agree. A missing picture ends the test, while differing sizes are
            // all reported.
            ASSERT_FALSE(canvas->empty()) << canvasName;
            ASSERT_FALSE(picture->empty()) << numbered(f.pictures, n);
            EXPECT_EQ(canvas->width(), picture->width()) << numbered(f.pictures, n);
            EXPECT_EQ(canvas->height(), picture->height()) << numbered(f.pictures, n);
        }
    }
}

TEST_F(PackTest, NailShapesAreOpaqueOnTheNailAndClearAround) {
    // The first shape layer is the range of every paint stroke: paint lands where it is opaque.
    for (int s = 1; s <= 12; ++s) {
        auto range = engine::Image::createFromFile(numbered("_zhijia%d_1_danzhi.png", s));
        ASSERT_FALSE(range->empty());
        const int w = range->width(), h = range->height();
        // Pixels are four bytes each, row after row, with alpha as the fourth. In a picture 100
        // wide, pixel (2, 1) has its alpha at (100 + 2) x 4 + 3 = 411.
        auto alpha = [&](int x, int y) { return range->data()[(y * w + x) * 4 + 3]; };
        // The centre must be fully opaque and two corners, one pixel in from the edges, fully
        // clear; partial alpha fails either way. Both corners lie in row 1, so the opposite end of
        // the picture is not sampled.
        EXPECT_EQ(alpha(w / 2, h / 2), 255) << s;
        EXPECT_EQ(alpha(1, 1), 0) << s;
        EXPECT_EQ(alpha(w - 2, 1), 0) << s;
    }
}

}  // namespace

namespace {

// The dress-up girl's bare nails, their highlights and the holders of saved nails sit on her
// fingertips: each lies on opaque skin of the hands picture, which shares her body's box.
TEST_F(PackTest, DressUpNailsSitOnHerFingertips) {
    RefPtr<Node> girl = layout("dressup.csb");
    auto hands = engine::Image::createFromFile("shou_dressup.png");
    ASSERT_FALSE(hands->empty());
    const int w = hands->width(), h = hands->height();
    for (const char* g : {"zuoshouzhijia_chushi", "zuoshouzhijia_chushi_gaoguang", "zuoshouzhijia", "youshouzhijia_chushi",
                          "youshouzhijia_chushi_gaoguang", "youshouzhijia"}) {
        Node* group = find(girl.get(), g);
        ASSERT_NE(group, nullptr) << g;
        for (const auto& nail : group->getChildren()) {
            // Node positions count y upwards from the bottom and image rows count downwards from
            // the top, hence the flip: with h = 1000, y = 250.7 is cut to 250 and becomes row 749.
            // No offset or scale is applied, which holds only while the hands picture and the nail
            // groups share one box.
            const int x = static_cast<int>(nail->getPosition().x), y = h - 1 - static_cast<int>(nail->getPosition().y);
            // Fatal, because the next line uses x and y as an index into the pixels.
            ASSERT_TRUE(x >= 0 && x < w && y >= 0 && y < h) << g << " " << nail->getName();
            // The cast makes the whole index calculation run in size_t instead of int.
            EXPECT_EQ(hands->data()[(static_cast<size_t>(y) * w + x) * 4 + 3], 255) << g << " " << nail->getName();
        }
    }
}

}  // namespace
