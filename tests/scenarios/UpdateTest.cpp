/*
 * Checks how the client brings its resources up to date from a sandbox web server, and what its
 * page is told when it can't. The tests in one process prepare a data folder or the server's
 * replies, launch, and then look at the page, the requests and the files. A folder is right when
 * its map of paths to MD5s equals that of the published resources, so missing, changed and surplus
 * files all show. One test runs over a table of bad replies, and the last one kills real client
 * processes before it lets one finish.
 */
#include "engine/base/Digest.h"
#include "sandbox/web/Publisher.h"
#include "tests/harness/GameTest.h"
#include "tests/support/Process.h"

#include <sys/stat.h>
#include <zip.h>

#include <csignal>
#include <random>

namespace Drovik {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using Tree = std::map<std::string, std::string>;

/// From path to MD5, without the version file.
Tree HashTree(const Path& folder) {
    Tree tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // is_directory looks through links, so a link to a folder needs the second test to be
        // listed at all. It is entered as "link" and its target is not hashed. Empty folders leave
        // no entry.
        if (!entry.is_directory() || entry.is_symlink())
            tree[entry.path().lexically_relative(folder)] =
                entry.is_symlink() ? "link" : Digest::OfFile(Digest::Kind::Md5, entry.path());
    }
    tree.erase("resources_version.txt");
    return tree;
}

Tree ListedTree() {
    return HashTree(Testing::ContentFolder() / "resources");
}

class Update : public Testing::GameTest {
protected:
    /// Confirms the download, and lets time fly so that retries come quickly.
    void RunUntilOver() {
        RunUntil(
            [&] {
                // The post is repeated at each check for as long as the confirmation stands among
                // the page's scripts.
                if (Page().CountScripts("showConfirmation") > 0)
                    Page().Post(R"({"type": "startUpdateDownload"})");
                // Ends on success and on failure alike, so callers must look at Complaint() or
                // IsLoaded() to tell which it was.
                return Client().IsLoaded() || !Complaint().empty();
            },
            1);
    }

    std::string Complaint() {
        for (const std::string& script : Page().Scripts) {
            if (script.find("Произошла ошибка") != script.npos || script.find("onFailed") != script.npos ||
                script.find("showAlert") != script.npos)
                return script;
        }
        return "";
    }

    std::vector<std::string> TakeDownloads() {
        auto requests = Servers.Web().TakeRequests();
        // Keeps only the files themselves: "/Android/files/webview.zip" stays, while
        // "/Android/files.json" and the configuration are dropped.
        std::erase_if(requests, [](const std::string& path) { return !path.starts_with("/Android/files/"); });
        return requests;
    }
};

TEST_F(Update, RepairsOnlyWhatIsDamagedAndFollowsNoLink) {
    const Path folder = Servers.NewDataFolder(), assets = folder / "Assets";
    fs::copy(Testing::ContentFolder() / "resources", assets, fs::copy_options::recursive);
    std::string page = Files::Read(assets / "webview/app.js");
    // Flipping one bit leaves the file's size as it was, so only its hash can give the damage
    // away.
    page.back() ^= 1;
    Files::Write(assets / "webview/app.js", page);
    Files::Write(assets / "resources_version.txt", "damaged");
    Files::Write(assets / "deep/stray.zip", "not ours");
    Files::Write(folder / "outside/precious.txt", "keep me");
    // If the clean-up went through this link, it would reach precious.txt, which lies outside the
    // assets.
    fs::create_directory_symlink(folder / "outside", assets / "link");

    Launch(folder);
    RunUntilOver();
    EXPECT_EQ(Complaint(), "");
    EXPECT_THAT(TakeDownloads(), ElementsAre("/Android/files/webview.zip"));
    // Whole KiB, rounded down as the page is told them: 2047 bytes count as 1.
    const auto kib = fs::file_size(Testing::ContentFolder() / "Android/files/webview.zip") / 1024;
    EXPECT_EQ(Page().CountScripts(fmt::format("App.$children[0].showConfirmation('{}')", kib)), 1);
    // Equality also proves that the stray file and the link are gone, as either would be an extra
    // entry.
    EXPECT_EQ(HashTree(assets), ListedTree());
    EXPECT_EQ(Files::Read(assets / "resources_version.txt"), std::to_string(Servers.ResourcesVersion()));
    EXPECT_EQ(Files::Read(folder / "outside/precious.txt"), "keep me");
}

TEST_F(Update, AWarmStartAsksForNothingButItsConfiguration) {
    LaunchToMenu();
    EXPECT_THAT(Servers.Web().TakeRequests(), testing::Not(testing::Contains(HasSubstr("/Android/"))));
}

TEST_F(Update, ADeadChannelGivesWayToMainAndAFlakyDownloadIsRetried) {
    const Path folder = Servers.NewDataFolder();
    Files::Write(folder / "Preferences.json", R"({"Settings.UpdateChannel": "a/../b?"})");
    const std::string path = "/Android/files/catalog_resources.hash";
    // The counter sits behind a shared pointer because an atomic can't be copied, and holding it
    // by value would make the handler uncopyable too.
    Servers.Web().Route(path, [tries = std::make_shared<std::atomic<int>>(), path](const auto&) {
        // Tries 1 and 2 get "short" and the third the real file, which gives the two problems of a
        // wrong size expected below.
        return Sandbox::WebServer::Reply{++*tries < 3 ? "short"
                                                      : Files::Read(Testing::ContentFolder() / path.substr(1))};
    });
    Launch(folder);
    RunUntilOver();

    auto requests = Servers.Web().TakeRequests();
    // Only the opening requests matter here: three tries of the dead channel, its name escaped
    // into a single path segment, and then the main one. A shorter list would be padded with empty
    // strings and fail the match.
    requests.resize(4);
    const std::string dead = "/projects/tevlor/a%2F..%2Fb%3F/info.json";
    EXPECT_THAT(requests, ElementsAre(dead, dead, dead, Servers.ConfigPath));
    EXPECT_THAT(Files::Read(folder / "Preferences.json"), HasSubstr(R"("main")"));
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("Invalid file size"), HasSubstr("Invalid file size")));
    EXPECT_EQ(HashTree(folder / "Assets"), ListedTree());
}

TEST_F(Update, AFailedLoadingStepIsShownOnThePage) {
    const Path folder = Servers.InstalledDataFolder();
    // Removing it first makes the write create a new file; were the installed one a link, writing
    // through it would change its target.
    fs::remove(folder / "Assets/catalog_resources.hash");
    Files::Write(folder / "Assets/catalog_resources.hash", "0");
    Launch(folder);
    RunUntilOver();
    EXPECT_THAT(Complaint(), HasSubstr("match its hash"));
    EXPECT_THAT(TakeProblems(), testing::SizeIs(1));
}

/// A server that should offer one file with the text "good", and what the page must be told about it.
struct Hostility {
    const char* Name;
    const char* Complaint;
    std::string FilePath = "dir/a b#.txt";
    std::string Body = "good";
    int Status = 200;
    Tree Archive;       ///< if not empty, the file is said to be in it
    bool Links = false; ///< its first entry is a link
    bool CutArchive = false;
    std::string Files;  ///< in place of "files.json"
    std::string Config; ///< in place of "info.json"
};

// GoogleTest finds this by its signature, and PrintToStringParamName builds the test names from
// it, so each Name must be unique and made of letters, digits or underscores.
void PrintTo(const Hostility& hostility, std::ostream* out) {
    *out << hostility.Name;
}

class HostileServer : public Update, public testing::WithParamInterface<Hostility> {
protected:
    static std::string Zip(const Hostility& server) {
        const Testing::TempFolder folder;
        const Path file = folder / "a.zip";
        Sandbox::WriteZip(file, server.Archive);
        if (server.Links) {
            zip_t* archive = zip_open(file.c_str(), 0, nullptr);
            // The upper 16 bits of a Unix entry's attributes hold its file mode, which here marks
            // entry 0 as a symbolic link. The change reaches the disk in zip_close, so the file is
            // read after that.
            zip_file_set_external_attributes(archive, 0, 0, ZIP_OPSYS_UNIX, uint32_t{S_IFLNK | 0777} << 16);
            zip_close(archive);
        }
        // A zip ends with the record that locates its directory, so the first 40 bytes alone can't
        // be opened as one.
        return Files::Read(file).substr(0, server.CutArchive ? 40 : std::string::npos);
    }
};

TEST_P(HostileServer, StopsTheLoadingWithItsReasonAndLeavesNothing) {
    const Hostility& server = GetParam();
    const std::string zip = server.Archive.empty() ? "" : Zip(server);
    // The list promises 4 bytes with the MD5 of "good" in every case, and a case breaks that
    // promise through its body or archive. Archive -1 stands for a file served by itself, 0 for
    // the key "0" in archives.json.
    const Json file{{"path", server.FilePath},
                    {"size", 4},
                    {"hash", Digest::Of(Digest::Kind::Md5, "good")},
                    {"archive", zip.empty() ? -1 : 0}};
    Sandbox::WebServer& web = Servers.Web();
    web.Route("/Android/files.json", server.Files.empty() ? ToText({{"list", {file}}}) : server.Files);
    // The size is that of the bytes really served, even for the cut archive, so that case fails in
    // unpacking and not on its size.
    web.Route("/Android/archives.json", ToText({{"0", {{"path", "a.zip"}, {"size", zip.size()}}}}));
    web.Route("/Android/files/" + server.FilePath, server.Body, server.Status);
    web.Route("/Android/files/a.zip", zip);
    if (!server.Config.empty())
        web.Route(Servers.ConfigPath, server.Config, server.Status);

    Launch(Servers.NewDataFolder());
    RunUntilOver();
    RunFor(0.1f);
    EXPECT_THAT(Complaint(), HasSubstr(server.Complaint));
    EXPECT_FALSE(Client().IsLoaded());
    for (const auto& [path, hash] : HashTree(DataFolder()))
        EXPECT_THAT(path, testing::Not(testing::AnyOf(HasSubstr("a b#"), HasSubstr("escaped"))));
    // The version file may be missing, but if it is there it must be "0", which doesn't count as a
    // finished update.
    if (const Path version = DataFolder() / "Assets/resources_version.txt"; fs::exists(version))
        EXPECT_EQ(Files::Read(version), "0");
    TakeProblems();
}

// The first two rows fill Name, Complaint and FilePath by position. Complaints are matched as
// parts of the page's script, so they hold the text as escaped for it: the path "../<escaped>"
// with a line break appears with &lt;, &gt; and a written-out \n.
const Hostility Hostilities[]{
    {"PathGoesUp", "Refused the path ../&lt;escaped&gt;\\n", "../<escaped>\n"},
    {"PathIsAbsolute", "Refused the path", "/tmp/escaped"},
    {.Name = "BodyIsLong",
     .Complaint = "onFailed('dir/a b#.txt', 'Invalid file size')",
     .Body = std::string(1 << 20, 'x')},
    {.Name = "BodyIsWrong", .Complaint = "Invalid file hash", .Body = "evil"},
    {.Name = "FileIsMissing", .Complaint = "status 404", .Status = 404},
    {.Name = "EntryGoesUp", .Complaint = "Refused the path", .Archive = {{"../escaped", "good"}}},
    {.Name = "EntryIsALink", .Complaint = "Refused the link", .Archive = {{"dir/a b#.txt", "good"}}, .Links = true},
    {.Name = "EntryIsABomb",
     .Complaint = "Invalid file size",
     .Archive = {{"dir/a b#.txt", std::string(1 << 20, 'x')}}},
    {.Name = "EntryIsWrong", .Complaint = "Invalid file hash", .Archive = {{"dir/a b#.txt", "evil"}}},
    {.Name = "EntryIsUnlisted", .Complaint = "It lacks", .Archive = {{"escaped", "good"}}},
    {.Name = "ArchiveIsCut", .Complaint = "Could not unpack a.zip", .Archive = {{"x", "good"}}, .CutArchive = true},
    {.Name = "ListIsNoJson", .Complaint = "parse error", .Files = "<html>"},
    {.Name = "ListNamesNoArchive",
     .Complaint = "listed",
     .Files = R"({"list": [{"path": "a", "size": 1, "hash": "0", "archive": -2}]})"},
    {.Name = "ConfigFails", .Complaint = "status 500", .Status = 500, .Config = "{}"},
    {.Name = "ConfigIsForNewerClients",
     .Complaint = "<br>Не удалось загрузить конфигурацию';",
     .Config = R"({"2.0": {}})"},
    {.Name = "ConfigLacksThePlatform", .Complaint = "Android", .Config = R"({"1.0": {}})"},
    {.Name = "ClientIsTooOld",
     .Complaint = "showAlert('1.0.0.0')",
     .Config = R"({"1.0": {"Android": {"version": "1.0.0.0"}}})"},
};

INSTANTIATE_TEST_SUITE_P(, HostileServer, testing::ValuesIn(Hostilities), testing::PrintToStringParamName());

TEST(KilledUpdate, IsFinishedByTheNextStart) {
    // The real client, beside a loading page that needs nobody to confirm the download.
    const Testing::TempFolder install;
    fs::create_directory(install / "bin");
    fs::copy_file(Files::ExecutableFolder() / "rovodi", install / "bin/rovodi");
    Files::Write(install / "share/rovodi/WebView/index.html",
                 "<script>setInterval(() => wpe.postMessage({type: 'startUpdateDownload'}), 20)</script>");

    Testing::TestSandbox servers;
    const Tree listed = ListedTree();
    const Path folder = servers.NewDataFolder(), assets = folder / "Assets";
    auto command = Testing::ClientCommand(folder);
    command[0] = install / "bin/rovodi";
    // An update is over only when the version is written, isn't "0" and the marker of a started
    // update is gone.
    const auto isFinished = [&] {
        const Path version = assets / "resources_version.txt";
        return fs::exists(version) && Files::Read(version) != "0" && !fs::exists(assets / "update_started.txt");
    };

    // Each run is killed when a file of random choice appears: an archive in mid-download, or one being unpacked.
    std::mt19937 random(testing::UnitTest::GetInstance()->random_seed());
    for (int run = 0; run < 4 && !isFinished(); ++run) {
        const Path trigger =
            assets / (run == 0 ? "Assets.zip" : std::next(listed.begin(), random() % listed.size())->first);
        // A trigger left by an earlier run would end the wait at once, so it is removed and its
        // appearance is this run's doing.
        fs::remove(trigger);
        Testing::Process client(command);
        Testing::WaitFor([&] { return fs::exists(trigger) || isFinished(); });
        // SIGKILL can't be caught, so the client gets no chance to tidy up. Waiting for its end
        // keeps two clients from working in one folder.
        client.Signal(SIGKILL);
        client.Wait();
    }

    Testing::Process client(command);
    Testing::WaitFor([&] { return client.HasPrinted("Started game loading"); });
    // Leftover archives or markers would be extra entries, so this also shows that the last run
    // cleared up after the killed ones.
    EXPECT_EQ(HashTree(assets), listed);
}

} // namespace
} // namespace Drovik
