#include "game/services/Intervals.h"

#include "engine/scene/SceneLocal.h"

#include <list>

namespace Drovik::Intervals {
namespace {

Engine::SceneLocal<std::list<IntervalEvent>> s_List;

} // namespace

Engine::Ref<IntervalEvent> Create(float time, std::function<void()> callback) {
    IntervalEvent& interval = s_List->emplace_back();
    interval.RepeatTime = interval.TimeLeft = time;
    interval.Callback = std::move(callback);
    return interval;
}

void Remove(Engine::Ref<IntervalEvent> interval) {
    // It may be the one that is firing, so it stays in the list until the pass is over.
    if (interval)
        interval->Removed = true;
}

void Update() {
    for (IntervalEvent& interval : *s_List) {
        interval.TimeLeft -= Engine::Time::UnscaledDeltaTime();
        if (interval.Removed || interval.TimeLeft > 0)
            continue;
        Guard(interval.Callback);
        interval.TimeLeft = interval.RepeatTime;
    }
    s_List->remove_if([](const IntervalEvent& interval) { return interval.Removed; });
}

} // namespace Drovik::Intervals
