/*
 * Turns the server's two JSON lists into indexed files and archives and brings the folder into
 * line with them. Check calls CleanUp, hashes what survives and returns Needs, whose indices are
 * valid only for this same list. Downloads and Extract then turn these indices into work. Extract
 * opens the archives in the folder, so their downloads must have ended before it runs. The lists
 * don't change after construction.
 */
#include "game/core/update/ResourceList.h"

#include "engine/base/Json.h"
#include "engine/platform/ZipReader.h"
#include "game/core/update/ResourcesVersion.h"
#include "game/services/CheckedFile.h"
#include "game/services/Utils.h"

#include <set>

namespace Drovik {
namespace {

namespace fs = std::filesystem;

std::string SafePath(std::string_view path) {
    if (!Files::IsSafeRelativePath(path))
        throw Error("Refused the path {}", path);
    // One spelling per path is needed because paths serve as keys: lexically_normal turns
    // "a//b.zip" into "a/b.zip", and CleanUp looks names up in that form.
    return Path(path).lexically_normal();
}

ResourceList::Resource ReadResource(const Json& entry) {
    return {SafePath(Read<std::string>(entry, "path")), Read<uint64_t>(entry, "size")};
}

} // namespace

ResourceList::ResourceList(Path folder, std::string_view filesJson, std::string_view archivesJson)
    : m_Folder(std::move(folder)) {
    const Json files = ParseJson(filesJson), archives = ParseJson(archivesJson);
    // Archives are read by number, "0", "1" and so on, so that the position in m_Archives is the
    // number that files refer to. Walking the keys as text would put "10" before "2".
    for (size_t index = 0; index < archives.size(); ++index) {
        m_Archives.push_back(ReadResource(Member(archives, std::to_string(index))));
        if (!m_Archives.back().RelativePath.ends_with(".zip"))
            throw Error("{} is not a zip archive", m_Archives.back().RelativePath);
    }
    for (const Json& entry : ArrayMember(files, "list")) {
        Resource file = ReadResource(entry);
        file.Hash = Read<std::string>(entry, "hash");
        if (file.Hash.empty())
            throw Error("{} has no hash", file.RelativePath);
        // -1 marks a file that comes by itself, and its Archive stays empty.
        if (const int archive = Read<int>(entry, "archive"); archive != -1)
            file.Archive = archive;
        // An empty optional compares as less than any number, so files without an archive pass.
        // Another negative number, such as -2, becomes a huge size_t and is refused.
        if (file.Archive >= m_Archives.size())
            throw Error("{} is in an archive that isn't listed", file.RelativePath);
        // If a path is listed twice, the first entry wins. The index is taken before the push, so
        // it is the place that the file then gets.
        if (m_FileIndices.emplace(file.RelativePath, m_Files.size()).second)
            m_Files.push_back(std::move(file));
    }
}

std::vector<bool> ResourceList::CleanUp() const {
    std::vector<bool> present(m_Files.size());
    std::vector<Path> strays;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_Folder)) { // it enters no links
        const std::string name = entry.path().lexically_relative(m_Folder);
        const auto listed = m_FileIndices.find(name);
        const bool isListed = listed != m_FileIndices.end();
        // The link itself is looked at and not its target, so a link never passes for a regular
        // file, even under a listed name.
        const fs::file_type type = entry.symlink_status().type();

        // Size is the cheap test, and Check does the hashing later. A listed file of 10 bytes
        // whose entry says 12 becomes a stray and is deleted. A directory that isn't listed stays.
        if (type == fs::file_type::regular && isListed && entry.file_size() == m_Files[listed->second].Size)
            present[listed->second] = true;
        else if (type == fs::file_type::directory ? isListed // it stands where a file must go
                                                  : name != ResourcesVersion::FileName && name != UpdateMarker)
            strays.push_back(entry.path());
    }
    // Deletion waits for the end of the walk, because it is unspecified what the iterator visits
    // in a directory that changes under it. A stray may already have gone with its parent, which
    // remove_all accepts.
    for (const Path& stray : strays)
        fs::remove_all(stray);
    return present;
}

ResourceList::Needs ResourceList::Check(std::atomic<int>& percent, const std::stop_token& stop) const {
    const std::vector<bool> present = CleanUp();
    // Counts the files that are still to be hashed, for the progress below.
    auto pending = static_cast<size_t>(std::ranges::count(present, true));

    Needs needs;
    std::set<size_t> archives;
    // After a stop request the result covers only the files seen so far.
    for (size_t index = 0; index < m_Files.size() && !stop.stop_requested(); ++index) {
        const Resource& file = m_Files[index];
        if (present[index]) {
            const bool intact = Utils::CalculateMD5(m_Folder / file.RelativePath) == file.Hash;
            // Absent files count as done from the start. With 10 files, 4 of them present, the
            // first hash gives (10 - 3) * 100 / 10 = 70 and the last gives 100.
            percent = static_cast<int>((m_Files.size() - --pending) * 100 / m_Files.size());
            if (intact)
                continue;
        }
        needs.Files.push_back(index);
        // Many files can share an archive; the set keeps each index once and in ascending order.
        if (file.Archive)
            archives.insert(*file.Archive);
    }
    needs.Archives.assign(archives.begin(), archives.end());
    return needs;
}

std::vector<ResourceList::Resource> ResourceList::Downloads(const Needs& needs) const {
    std::vector<Resource> downloads;
    for (const size_t index : needs.Files) {
        if (!m_Files[index].Archive)
            downloads.push_back(m_Files[index]);
    }
    for (const size_t index : needs.Archives)
        downloads.push_back(m_Archives[index]);
    return downloads;
}

void ResourceList::Extract(const Needs& needs, std::atomic<int>& percent, const std::stop_token& stop) const {
    size_t done = 0;
    for (const size_t archive : needs.Archives) {
        const std::string& name = m_Archives[archive].RelativePath;
        try {
            Unpack(archive, stop);
        } catch (const std::exception& error) {
            throw Error("Could not unpack {}: {}", name, error.what());
        }
        // An archive is deleted only once it has been unpacked without an error. With three
        // archives the percentage goes 33, 66, 100.
        fs::remove(m_Folder / name);
        percent = static_cast<int>(++done * 100 / needs.Archives.size());
    }
}

void ResourceList::Unpack(size_t archive, const std::stop_token& stop) const {
    using Kind = Engine::ZipReader::Entry::Kind;
    // Holds every file of this archive, not just the needed ones, so intact files are written anew
    // as well.
    std::map<std::string, const Resource*> expected;
    for (const Resource& file : m_Files) {
        if (file.Archive == archive)
            expected.emplace(file.RelativePath, &file);
    }

    const Engine::ZipReader zip(m_Folder / m_Archives[archive].RelativePath);
    for (const auto& entry : zip.Entries()) {
        if (stop.stop_requested())
            throw Engine::TaskCancelled();
        if (entry.Type == Kind::Other)
            throw Error("Refused the link {}", entry.Name);
        // What the list doesn't expect from this archive can't be checked, or would replace a newer file.
        const auto listed = expected.extract(SafePath(entry.Name));
        // Extracting the node removes the name from the map. A second entry of that name is
        // therefore skipped, and whatever is left after the loop was not in the archive.
        if (!listed)
            continue;
        const Resource& resource = *listed.mapped();
        CheckedFile file(m_Folder / resource.RelativePath, resource.Size, resource.Hash);
        zip.Unpack(entry, [&](std::string_view bytes) { file.Write(bytes); });
        file.Finish();
    }
    if (!expected.empty())
        throw Error("It lacks {}", expected.begin()->first);
}

} // namespace Drovik
