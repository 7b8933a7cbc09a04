/*
 * Keeps assets in memory under their lower-case addresses, so two that differ only in case
 * collide, and writes them as files with a catalogue. Tables stay open as JSON until Write turns
 * them into assets. Requirements are checked after that, so a table can meet one, and before the
 * first file is written.
 */
#include "sandbox/content/toolkit/ResourceTree.h"

#include "engine/base/Digest.h"
#include "engine/base/Text.h"

namespace Drovik::Sandbox {

void ResourceTree::Add(const std::string& address, std::string bytes) {
    if (!m_Entries.emplace(Text::ToLower(address), Entry{address, std::move(bytes)}).second)
        throw Error("Two assets have the address {}", address);
}

const std::string& ResourceTree::Bytes(const std::string& address) const {
    const auto entry = m_Entries.find(Text::ToLower(address));
    if (entry == m_Entries.end())
        throw Error("No asset has the address {}", address);
    return entry->second.Bytes;
}

void ResourceTree::Write(const Path& folder) {
    // The exchange leaves no tables behind, so a second Write doesn't add them again and fail on
    // taken addresses.
    for (const auto& [address, table] : std::exchange(m_Tables, {}))
        Add(address, ToText(table));
    for (const std::string& address : m_Required) {
        if (!m_Entries.contains(Text::ToLower(address)))
            throw Error("The content names an asset that it lacks: {}", address);
    }

    Json catalog = Json::object();
    for (const auto& [key, entry] : m_Entries) {
        // Files and catalogue use the address as it was given; the lower-case key serves only for
        // lookups.
        Files::Write(folder / entry.Address, entry.Bytes);
        catalog[entry.Address] = entry.Address;
    }
    const std::string text = ToText(catalog, 1);
    Files::Write(folder / "catalog_resources.json", text);
    // The hash is of the very text written above, so both must come from the same string.
    Files::Write(folder / "catalog_resources.hash", Digest::Of(Digest::Kind::Md5, text));
}

} // namespace Drovik::Sandbox
