/*
 * Writes catalogs and JSON files into a temporary folder, loads them and requests assets by
 * address. The catalogs have to be loaded before the handles are made, as they map an address to
 * its file.
 */
#include "engine/assets/Catalog.h"
#include "engine/assets/JsonAsset.h"
#include "engine/base/Digest.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempFolder.h"

namespace Drovik::Engine {
namespace {

class AssetThreads : public Testing::SceneTest {
protected:
    // The hash file holds the MD5 digest of the JSON text and lies beside it under the same name.
    // Load is given the path of the hash, not of the catalog itself.
    void LoadCatalog(const std::string& name, const std::string& json) {
        Files::Write(m_Folder / (name + ".json"), json);
        Files::Write(m_Folder / (name + ".hash"), Digest::Of(Digest::Kind::Md5, json));
        Await(Catalog::Load(m_Folder / (name + ".hash")));
    }

    Testing::TempFolder m_Folder;
};

TEST_F(AssetThreads, HandlesShareOneLoadAndTheLastReleasesIt) {
    Files::Write(m_Folder / "mod.json", "1");
    Files::Write(m_Folder / "base.json", "2");
    LoadCatalog("catalog_mods", R"({"Assets/A.json": "mod.json"})");
    LoadCatalog("catalog_resources", R"({"assets/a.json": "base.json", "B": "base.json"})");
    {
        // The addresses differ from the catalogs' only in case and name one asset. Its content is
        // 1 and not 2, so the catalog loaded first wins over the later one.
        const auto first = Asset<JsonAsset>::Load("ASSETS/A.JSON"), second = Asset<JsonAsset>::Load("Assets/A.json");
        Asset<JsonAsset>::Load("B"); // dropped while it loads
        EXPECT_EQ(first.Complete()->Root, 1);
        EXPECT_EQ(first.Get(), second.Get());
        EXPECT_EQ(LiveAssetCount(), 1);
    }
    EXPECT_EQ(LiveAssetCount(), 0);
}

TEST_F(AssetThreads, WhatCannotBeLoadedIsAWarningAndAnEmptyHandle) {
    Files::Write(m_Folder / "bad.json", "{");
    // A path that leads out of the catalog's folder makes the whole load fail.
    EXPECT_THROW(LoadCatalog("catalog_evil", R"({"A": "../a"})"), Error);
    LoadCatalog("catalog_resources", R"({"Bad": "bad.json", "Gone": "gone.json"})");
    // One file is malformed, one is absent, and the last name is a file that exists but is no
    // address in the catalog.
    for (const char* address : {"Bad", "Gone", "bad.json"}) {
        const auto asset = Asset<JsonAsset>::Load(address);
        RunUntil([&] { return asset.IsDone(); });
        EXPECT_FALSE(asset);
        EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::HasSubstr(address)));
    }
}

} // namespace
} // namespace Drovik::Engine
