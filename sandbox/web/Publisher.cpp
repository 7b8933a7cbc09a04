/*
 * Turns a folder of resources into what a content server hands out: loose files, one zip for each
 * top folder, and two JSON lists that describe them. `AddMainPage` fills the folder, and `Publish`
 * then reads it whole through `ReadGroups` and writes the result. A list is rewritten only if its
 * text differs, because `PublishedVersion` takes the version from the time of "files.json".
 */
#include "sandbox/web/Publisher.h"

#include "engine/base/Digest.h"
#include "engine/base/Json.h"
#include "sandbox/web/PageAssets.h"

#include <zip.h>

namespace Drovik::Sandbox {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Tree = std::map<std::string, std::string>;

/// Archives are dated so, and versions count the seconds from here.
constexpr std::chrono::sys_seconds Epoch = std::chrono::sys_days(2020y / 1 / 1);

/// By top folder; the files at the top are under "".
std::map<std::string, Tree> ReadGroups(const Path& resources) {
    std::map<std::string, Tree> groups;
    for (const auto& entry : fs::recursive_directory_iterator(resources)) {
        const Path name = entry.path().lexically_relative(resources);
        // "a/b/c.txt" goes into group "a" under its whole relative name, and "x.json" into group
        // "".
        if (entry.is_regular_file())
            groups[name.has_parent_path() ? name.begin()->string() : ""][name] = Files::Read(entry.path());
    }
    return groups;
}

/// An unchanged list keeps its time, which is its version.
void WriteIfChanged(const Path& file, const std::string& text) {
    if (!fs::exists(file) || Files::Read(file) != text)
        Files::WriteAtomically(file, text);
}

} // namespace

void AddMainPage(const Path& resources) {
    fs::create_directories(resources);
    // `fs::copy` makes the last folder but not its parents, hence the call before it. Overwriting
    // lets this run again on the same tree.
    fs::copy(Files::ExecutableFolder() / "../share/rovodi-sandbox/webview", resources / "webview",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    AddPageAssets(resources);
}

void Publish(const Path& resources, const Path& published) {
    const Path files = published / "files";
    // Clears out files whose resources are gone. The lists lie outside this folder, so they
    // survive to be compared.
    fs::remove_all(files);

    Json list = Json::array(), archives = Json::object();
    for (const auto& [folder, tree] : ReadGroups(resources)) {
        // Folders are numbered from 0 in sorted order, so "a" and "b" get 0 and 1; loose files
        // have -1.
        const int archive = folder.empty() ? -1 : static_cast<int>(archives.size());
        for (const auto& [name, bytes] : tree) {
            list.push_back({{"path", name},
                            {"size", bytes.size()},
                            {"hash", Digest::Of(Digest::Kind::Md5, bytes)},
                            {"archive", archive}});
            if (folder.empty())
                Files::Write(files / name, bytes);
        }
        if (!folder.empty()) {
            const std::string name = folder + ".zip";
            WriteZip(files / name, tree);
            archives[std::to_string(archive)] = {{"path", name}, {"size", fs::file_size(files / name)}};
        }
    }
    WriteIfChanged(published / "archives.json", ToText(archives, 1));
    // Holds every file's hash, so changed contents change this text. Written last, so the version
    // goes up only once the rest is in place.
    WriteIfChanged(published / "files.json", ToText({{"list", list}}, 1));
}

int PublishedVersion(const Path& published) {
    // Throws if "files.json" doesn't exist, so `Publish` must have run before.
    const auto written = std::chrono::file_clock::to_sys(fs::last_write_time(published / "files.json"));
    return static_cast<int>((written - Epoch) / 1s);
}

void WriteZip(const Path& file, const Tree& entries) {
    fs::create_directories(file.parent_path());
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    if (!archive)
        throw Error("Could not create {}", file.string());

    // A DOS date has the years since 1980 from bit 9, the month from bit 5 and then the day: 40 <<
    // 9 | 32 | 1 is 20513.
    constexpr uint16_t EpochAsDosDate = (2020 - 1980) << 9 | 1 << 5 | 1;
    constexpr int FastCompression = 3;
    for (const auto& [name, bytes] : entries) {
        // The source only points at the bytes, and libzip reads them in `zip_close`, so `entries`
        // must stay unchanged until then.
        const auto index = zip_file_add(archive, name.c_str(),
                                        zip_source_buffer(archive, bytes.data(), bytes.size(), 0), ZIP_FL_ENC_UTF_8);
        // Without a fixed date libzip would put in the current time, and equal entries would give
        // different bytes.
        zip_file_set_dostime(archive, index, 0, EpochAsDosDate, 0);
        zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, FastCompression);
    }
    if (zip_close(archive) != 0) {
        // A failed close leaves the archive open. Its error text belongs to it, so that is copied
        // before the discard.
        const std::string reason = zip_strerror(archive);
        zip_discard(archive);
        throw Error("Could not write {}: {}", file.string(), reason);
    }
}

} // namespace Drovik::Sandbox
