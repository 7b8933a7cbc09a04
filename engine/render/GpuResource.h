#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace Drovik::Engine {

/// Base of what has a copy on the graphics device. The renderer makes and owns the copy, and drops it once the
/// original is gone; so the original needs no window and may die on any thread.
class GpuResource {
public:
    GpuResource(const GpuResource&) = delete;
    GpuResource& operator=(const GpuResource&) = delete;

    /// Never used twice.
    uint32_t Id() const { return *m_Id; }
    /// Expires with the resource.
    std::weak_ptr<const void> Watch() const { return m_Id; }
    /// Counts the changes of its contents.
    uint32_t Revision() const { return m_Revision; }

protected:
    GpuResource() = default;
    ~GpuResource() = default;

    void MarkChanged() { ++m_Revision; }

private:
    static inline std::atomic<uint32_t> s_LastId;

    std::shared_ptr<const uint32_t> m_Id = std::make_shared<uint32_t>(++s_LastId);
    uint32_t m_Revision = 1;
};

} // namespace Drovik::Engine
