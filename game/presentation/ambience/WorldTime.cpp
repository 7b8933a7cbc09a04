/*
 * Holds the time of day and derives from it where the sun and the moon stand. OnCreate and Set
 * both end in UpdateTime, which finds the sun, places both bodies, stores the solar and lunar
 * time, switches map objects between day and night, and then raises the event. OnCreate has to
 * come before Set, because UpdateTime moves the two objects that it creates.
 */
#include "game/presentation/ambience/WorldTime.h"

#include "engine/scene/SceneLocal.h"
#include "game/world/objects/MapObjectPlace.h"

namespace Drovik {
namespace {

constexpr float TimeZoneOffset = 3; ///< hours
// The date is fixed, so only the hour moves the sun.
constexpr int Years = 2023, Months = 6, Days = 1;
constexpr double Latitude = 0, Longitude = 0;
constexpr float HoursPerMinute = 0.0166667f;
/// The solar time with the sun 4.5 degrees below the horizon.
constexpr float Nightfall = 0.45f;

struct State {
    float TimeOfDay = 12;
    float SolarTime = 1, LunarTime = 0;
    Engine::Ref<Engine::SceneObject> Sun, Moon;
    Engine::Event<> OnTimeUpdate;
};

Engine::SceneLocal<State> s_State;

/// In radians; the azimuth runs from north towards east.
struct SkyPosition {
    float Zenith, Azimuth;
};

SkyPosition FindSun(double hours) {
    using glm::radians, std::sin, std::cos;
    // Relies on whole-number division. For this date it is 742441 - 3542 + 183 + 1 - 730530 =
    // 8553.
    constexpr int DayNumber = 367 * Years - 7 * (Years + (Months + 9) / 12) / 4 + 275 * Months / 9 + Days - 730530;
    constexpr double DaysPerCentury = 36525;
    const double day = DayNumber + hours / 24;
    const double centuries = (day + hours / 24) / DaysPerCentury;

    // The anomaly corrects the mean longitude by up to about 1.9 degrees, as the Earth's orbit is
    // an ellipse. The tilt of its axis then gives right ascension and declination.
    const double anomaly = radians(357.529 + 35999.05 * centuries);
    const double eclipticLongitude =
        radians(280.466 + 36000.77 * centuries + (1.915 - 0.005 * centuries) * sin(anomaly) + 0.02 * sin(2 * anomaly));
    const double obliquity = radians(23.439 - 0.013 * centuries);
    const double rightAscension = std::atan2(cos(obliquity) * sin(eclipticLongitude), cos(eclipticLongitude));
    const double declination = std::asin(sin(obliquity) * sin(rightAscension));

    const double siderealHours = day / DaysPerCentury * 2400.0513 + 6.6974 + hours * 1.0027379;
    // An hour is 15 degrees. The angle is 0, or a full turn, when the sun crosses the meridian;
    // after that its sine is positive, which makes the azimuth negative, towards west.
    const double hourAngle = radians(siderealHours * 15 + Longitude) - rightAscension;
    const double latitude = radians(Latitude);
    const double height = sin(latitude) * sin(declination) + cos(latitude) * cos(declination) * cos(hourAngle);
    const double north = cos(latitude) * std::tan(declination) - sin(latitude) * cos(hourAngle);
    return {static_cast<float>(std::acos(height)), static_cast<float>(std::atan2(-sin(hourAngle), north))};
}

// The direction has length 1, so the body stands one unit from its parent and looks back at it.
void Place(Engine::SceneObject& body, const Vector3& direction) {
    body.SetLocalPose(direction, Math::LookRotation(-direction));
}

} // namespace

void WorldTime::OnCreate() {
    s_State->Sun = Engine::SceneObject::Create("Sun", &Object());
    s_State->Moon = Engine::SceneObject::Create("Moon", &Object());
    UpdateTime();
}

void WorldTime::Set(int hours, int minutes) {
    s_State->TimeOfDay = static_cast<float>(hours) + static_cast<float>(minutes) * HoursPerMinute;
    UpdateTime();
}

void WorldTime::UpdateTime() {
    const auto [zenith, azimuth] = FindSun(TimeOfDay() - TimeZoneOffset);
    const Vector3 toSun(std::sin(zenith) * std::sin(azimuth), std::cos(zenith), std::sin(zenith) * std::cos(azimuth));
    Place(Sun(), toSun);
    Place(Moon(), -toSun);
    // The zenith angle goes up to 3.14 but is divided by 3, so the value would end at about -0.05
    // without the clamp. The moon's zenith angle is pi minus the sun's, which gives the next line.
    s_State->SolarTime = Math::Clamp01(1 - zenith / 3);
    s_State->LunarTime = Math::Clamp01(1 + (zenith - Math::Pi) / 3);
    MapObjectPlace::SetNight(IsNight());
    // Comes last, because subscribers such as Sky::UpdateSky read the solar time and the
    // directions set above.
    OnTimeUpdate().Raise();
}

float WorldTime::TimeOfDay() {
    return s_State->TimeOfDay;
}

float WorldTime::SolarTime() {
    return s_State->SolarTime;
}

float WorldTime::LunarTime() {
    return s_State->LunarTime;
}

bool WorldTime::IsNight() {
    return SolarTime() <= Nightfall;
}

Engine::SceneObject& WorldTime::Sun() {
    return *s_State->Sun;
}

Engine::SceneObject& WorldTime::Moon() {
    return *s_State->Moon;
}

Engine::Event<>& WorldTime::OnTimeUpdate() {
    return s_State->OnTimeUpdate;
}

} // namespace Drovik
