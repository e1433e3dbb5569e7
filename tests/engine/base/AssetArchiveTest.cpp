// The asset pack read from a zip archive, as from an APK: names resolve under the prefix, stored
// and deflated entries read back exactly, and a damaged archive or entry warns and leaves the
// picture missing without handing out a byte that is not the entry's.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/base/FileSystem.h"
#include "engine/base/ZipArchive.h"
#include "engine/image/Image.h"
#include "engine/layout/TempAssets.h"
#include "engine/base/TestZip.h"

namespace {

using engine::FileSystem;
using namespace enginetest;

// Reads the whole file in binary, so no byte is translated. A file that cannot be opened gives an
// empty string, not an error.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class AssetArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.writePng("red.png", 4, 3, 255, 0, 0);
        // The picture's exact bytes are kept: the packs below are built from them, and the disk
        // copy is compared with them by size.
        png = fileText(assets.path("red.png"));
    }
    // The archive made of `entries` becomes the pack (under "assets/").
    bool usePack(const Bytes& zip) {
        // Each call overwrites the same pack.zip, so a loop over damaged archives has to call this
        // once for each case before it looks anything up.
        writeFile(assets.path("pack.zip"), zip);
        return FileSystem::setAssetArchive(assets.path("pack.zip"), "assets/");
    }
    // Two entries lie where a name must not lead: "assets/../secret.txt" carries ".." in its own
    // name, and "other/red.png" is outside the prefix. The long run of one letter gives the
    // deflated entry 3003 bytes that shrink well, while stored entries keep their bytes as they
    // are and can be damaged at a known place.
    Bytes standardPack() const {
        return makeZip({{"assets/red.png", png, true},
                        {"assets/ui/text.json", std::string(3000, 'x') + "end", false},
                        {"assets/ui/stored.txt", "stored bytes", true},
                        {"assets/../secret.txt", "outside the pack", true},
                        {"other/red.png", png, true}});
    }
    size_t archiveWarnings() const { return assets.countWarnings("asset archive "); }

    TempAssets assets;
    std::string png;
};

TEST_F(AssetArchiveTest, StoredAndDeflatedEntriesReadBackAsTheyWere) {
    ASSERT_TRUE(usePack(standardPack()));
    EXPECT_EQ(FileSystem::readText("ui/stored.txt"), "stored bytes");
    EXPECT_EQ(FileSystem::readText("ui/text.json"), std::string(3000, 'x') + "end");
    auto image = engine::Image::createFromFile("red.png");
    ASSERT_FALSE(image->empty());
    EXPECT_EQ(image->width(), 4);
    EXPECT_EQ(image->data()[0], 255);
    EXPECT_EQ(image->data()[1], 0);
    EXPECT_TRUE(FileSystem::exists("red.png"));
    // An entry's full path is the archive's path, then "!/", then the entry's whole name with its
    // prefix.
    EXPECT_EQ(FileSystem::fullPath("red.png"), assets.path("pack.zip") + "!/assets/red.png");
    EXPECT_TRUE(assets.warnings.empty());
}

TEST_F(AssetArchiveTest, ZipalignedArchiveReadsAsAnyOther) {
    Bytes aligned = standardPack();
    // The padding goes into the local header only, so the two headers now differ in extra length.
    // A reader that took the length from the central directory would start this picture's data 3
    // bytes early. The second call looks its offsets up again, so the shift made by the first does
    // not mislead it.
    padLocalHeader(aligned, "assets/red.png", 3);
    padLocalHeader(aligned, "assets/ui/stored.txt", 1);
    ASSERT_TRUE(usePack(aligned));
    EXPECT_EQ(FileSystem::readText("ui/stored.txt"), "stored bytes");
    EXPECT_EQ(FileSystem::readText("ui/text.json"), std::string(3000, 'x') + "end");
    EXPECT_FALSE(engine::Image::createFromFile("red.png")->empty());
    EXPECT_TRUE(assets.warnings.empty());
}

TEST_F(AssetArchiveTest, NamesResolveInsideThePrefixOnly) {
    ASSERT_TRUE(usePack(standardPack()));
    // Dots and doubled slashes are worked out before the lookup: "ui/../red.png" becomes "red.png"
    // under the prefix and is found. "ui/../../other/red.png" climbs one step above the prefix;
    // the archive does hold other/red.png, so finding it would show that a name had escaped. The
    // empty name and "ui" name no entry, only folders.
    struct Case {
        const char* name;
        bool found;
    } cases[] = {
        {"ui/stored.txt", true},   {"./ui/stored.txt", true},    {"ui//stored.txt", true},
        {"ui/../red.png", true},   {"ui/./../ui/stored.txt", true},
        {"../secret.txt", false},  // an entry named with ".." is never reached
        {"../other/red.png", false}, {"ui/../../other/red.png", false},
        {"", false},               {"ui", false},                 {"missing.png", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileSystem::exists(c.name), c.found) << c.name;
        EXPECT_EQ(FileSystem::readBytes(c.name).has_value(), c.found) << c.name;
    }
    // Absolute paths still come from the disk.
    EXPECT_EQ(FileSystem::readBytes(assets.path("red.png")).value().size(), png.size());
    // Asking for a name that is absent or leads outside is no damage to the archive, so it logs
    // nothing about the archive.
    EXPECT_EQ(archiveWarnings(), 0u);
}

TEST_F(AssetArchiveTest, ArchiveThatCannotBeReadWarnsAndEveryPictureIsMissing) {
    const Bytes good = standardPack();
    struct Case {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"cut in half", Bytes(good.begin(), good.begin() + good.size() / 2)});
    // The end record is the last 22 bytes, so cutting 10 leaves its start without its tail.
    cases.push_back({"end record cut", Bytes(good.begin(), good.end() - 10)});
    Bytes moved = good;
    // Offset 16 of the end record holds where the central directory starts. Adding 7 makes it
    // point into the middle of the first entry instead of at its start.
    set32(moved, endRecord(moved) + 16, get32(moved, endRecord(moved) + 16) + 7);
    cases.push_back({"central directory offset wrong", moved});
    Bytes beyond = good;
    set32(beyond, endRecord(beyond) + 16, static_cast<uint32_t>(good.size() + 1000));
    cases.push_back({"central directory past the end", beyond});
    Bytes bigger = good;
    // Offset 12 holds the size of the central directory, which now claims 500 bytes more than
    // there are.
    set32(bigger, endRecord(bigger) + 12, get32(bigger, endRecord(bigger) + 12) + 500);
    cases.push_back({"central directory size wrong", bigger});
    cases.push_back({"no zip at all", Bytes(png.begin(), png.end())});
    cases.push_back({"empty file", Bytes()});
    // The archive warning is counted before any lookup, so it comes from setting the pack. A plain
    // red.png still lies in the scratch folder, yet it must not be found in place of the entry.
    for (const Case& c : cases) {
        assets.warnings.clear();
        EXPECT_FALSE(usePack(c.bytes)) << c.what;
        EXPECT_EQ(archiveWarnings(), 1u) << c.what;
        EXPECT_FALSE(FileSystem::exists("red.png")) << c.what;
        EXPECT_TRUE(engine::Image::createFromFile("red.png")->empty()) << c.what;
        EXPECT_EQ(assets.countWarnings("missing asset: red.png"), 1u) << c.what;
    }
    // A path that is no file at all is the same.
    assets.warnings.clear();
    EXPECT_FALSE(FileSystem::setAssetArchive(assets.path("nowhere.zip"), "assets/"));
    EXPECT_EQ(archiveWarnings(), 1u);
    EXPECT_FALSE(FileSystem::readBytes("red.png"));
}

TEST_F(AssetArchiveTest, DamagedEntryWarnsAndIsMissingWhileTheOthersRead) {
    const Bytes good = standardPack();
    const uint32_t pngSize = static_cast<uint32_t>(png.size());
    struct Case {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases;
    Bytes more = good;
    // Both headers get the same false size, so comparing one with the other reveals nothing; the
    // claim has to be checked against the data.
    setSizes(more, "assets/red.png", pngSize + 40, pngSize + 40);
    cases.push_back({"stored entry claims more than it holds", more});
    Bytes fewer = good;
    setSizes(fewer, "assets/red.png", pngSize - 40, pngSize - 40);
    cases.push_back({"stored entry claims fewer bytes", fewer});
    Bytes huge = good;
    setSizes(huge, "assets/red.png", 0xF0000000u, 0xF0000000u);
    cases.push_back({"stored entry claims 4 GB", huge});
    Bytes deflatedHuge = good;
    // Offset 24 of the central entry is the uncompressed size. Only that field changes: the entry
    // is still stored, and its compressed size and local header keep the true length.
    set32(deflatedHuge, centralEntry(deflatedHuge, "assets/red.png") + 24, 0x7FFFFFFFu);
    cases.push_back({"entry claims 2 GB once inflated", deflatedHuge});
    Bytes crc = good;
    // The checksum is at offset 16 in the central entry and 14 in the local header. The same bit
    // is flipped in both, so the headers agree and only the data contradicts them.
    set32(crc, centralEntry(crc, "assets/red.png") + 16, get32(crc, centralEntry(crc, "assets/red.png") + 16) ^ 1);
    set32(crc, localHeader(crc, "assets/red.png") + 14, get32(crc, localHeader(crc, "assets/red.png") + 14) ^ 1);
    cases.push_back({"checksum wrong", crc});
    Bytes flipped = good;
    // The data starts after the 30 fixed bytes and the 14 of the name, provided the local header
    // has no extra field. The changed byte is then number 20 of the picture, 64 bytes from the
    // header's start, and the recorded checksum stays as it was.
    flipped[localHeader(flipped, "assets/red.png") + 30 + std::string("assets/red.png").size() + 20] ^= 0x55;
    cases.push_back({"a byte of the data changed", flipped});
    Bytes elsewhere = good;
    // Offset 42 holds the position of the local header. The new position is a well-formed header,
    // but one that belongs to another name.
    set32(elsewhere, centralEntry(elsewhere, "assets/red.png") + 42, localHeader(good, "assets/ui/stored.txt"));
    cases.push_back({"local header offset points at another entry", elsewhere});
    Bytes pastEnd = good;
    set32(pastEnd, centralEntry(pastEnd, "assets/red.png") + 42, static_cast<uint32_t>(good.size() + 64));
    cases.push_back({"local header offset past the end", pastEnd});
    // Setting the pack succeeds here, since the damage is confined to one entry. The single
    // archive warning comes from reading that entry, and the image load adds its own "missing
    // asset" line.
    for (const Case& c : cases) {
        assets.warnings.clear();
        ASSERT_TRUE(usePack(c.bytes)) << c.what;
        EXPECT_TRUE(engine::Image::createFromFile("red.png")->empty()) << c.what;
        EXPECT_EQ(archiveWarnings(), 1u) << c.what;
        EXPECT_EQ(assets.countWarnings("missing asset: red.png"), 1u) << c.what;
        EXPECT_EQ(FileSystem::readText("ui/stored.txt"), "stored bytes") << c.what;
        EXPECT_EQ(FileSystem::readText("ui/text.json"), std::string(3000, 'x') + "end") << c.what;
    }
}

TEST_F(AssetArchiveTest, DeflatedEntryWhoseSizeLiesIsRefused) {
    const std::string name = "assets/ui/text.json";
    // The true size is 3003, so the headers claim 2903, 3002, 3004 and 3103 in turn. Being off by
    // one either way must be noticed as surely as being off by a hundred.
    for (int delta : {-100, -1, 1, 100}) {
        Bytes bent = standardPack();
        const size_t c = centralEntry(bent, name);
        const uint32_t size = get32(bent, c + 24);
        // The sum is made in signed int so that a negative delta lowers the size; the compressed
        // size is left true.
        set32(bent, c + 24, static_cast<uint32_t>(static_cast<int>(size) + delta));
        set32(bent, localHeader(bent, name) + 22, static_cast<uint32_t>(static_cast<int>(size) + delta));
        assets.warnings.clear();
        ASSERT_TRUE(usePack(bent)) << delta;
        EXPECT_FALSE(FileSystem::readBytes("ui/text.json")) << delta;
        EXPECT_EQ(archiveWarnings(), 1u) << delta;
        EXPECT_EQ(FileSystem::readText("ui/stored.txt"), "stored bytes") << delta;
    }
}

TEST_F(AssetArchiveTest, ArchiveFromMemoryReadsAsFromAFile) {
    std::string error;
    auto archive = engine::ZipArchive::openBytes(standardPack(), error);
    ASSERT_TRUE(archive) << error;
    EXPECT_TRUE(archive->contains("assets/ui/stored.txt"));
    auto bytes = archive->read("assets/ui/stored.txt", error);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "stored bytes");
    // A name that is not there returns nothing and leaves the error empty, which is how a caller
    // tells absence from a failure.
    EXPECT_FALSE(archive->read("assets/none", error));
    EXPECT_TRUE(error.empty());
    // Ten bytes cannot even hold the 22-byte end record.
    EXPECT_FALSE(engine::ZipArchive::openBytes(Bytes(10, 0), error));
    EXPECT_FALSE(error.empty());
}

TEST_F(AssetArchiveTest, AFolderAgainAfterAnArchive) {
    ASSERT_TRUE(usePack(standardPack()));
    // Setting a folder replaces the archive: red.png now resolves to the plain file, and
    // stored.txt, which exists only inside the zip, is gone.
    FileSystem::setAssetRoot(assets.path(""));
    EXPECT_EQ(FileSystem::fullPath("red.png"), assets.path("red.png"));
    EXPECT_FALSE(FileSystem::exists("ui/stored.txt"));
}

}  // namespace
