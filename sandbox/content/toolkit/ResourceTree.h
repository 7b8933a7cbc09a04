#pragma once

#include "engine/base/Files.h"
#include "engine/math/MathJson.h"

#include <map>

namespace Drovik::Sandbox {

/// The assets by address, gathered in memory. An asset's file has its address for a path.
class ResourceTree {
public:
    /// Throws if the address is taken.
    void Add(const std::string& address, std::string bytes);

    /// Of an asset added so far; throws if there is none.
    const std::string& Bytes(const std::string& address) const;

    /// A JSON file that any generator may add to. It starts as null.
    Json& Table(const std::string& address) { return m_Tables[address]; }

    /// Makes `Write` fail unless somebody adds the asset, earlier or later.
    void Require(std::string address) { m_Required.push_back(std::move(address)); }

    /// Writes the files and their catalogue.
    void Write(const Path& folder);

private:
    struct Entry {
        std::string Address;
        std::string Bytes;
    };

    std::map<std::string, Entry> m_Entries; ///< by lower-case address
    std::map<std::string, Json> m_Tables;
    std::vector<std::string> m_Required;
};

} // namespace Drovik::Sandbox
