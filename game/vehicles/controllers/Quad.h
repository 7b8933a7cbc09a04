#pragma once

#include "game/vehicles/controllers/Automobile.h"
#include "game/vehicles/parts/SwingingPart.h"

namespace Drovik::Vehicles {

/// A four-wheeler steered by a handlebar, with a handbrake on its rear wheels. Its rear swing axle and its front
/// suspension arms, where the model has them, follow the wheels. Its model's parts are "handlebars", "rear_axle",
/// "suspension_lf" and "suspension_rf", and its wheels "wheel_lf_dummy", "wheel_rf_dummy", "wheel_lb_dummy" and
/// "wheel_rb_dummy".
class Quad final : public WheeledVehicle, public SwitchedEngine {
public:
    void CacheMainThreadData() override;
    void UpdateJob(float deltaTime, const Vector3& cameraPosition) override;
    void UpdateMainThread() override;

private:
    enum Wheel { FrontLeft, FrontRight, RearLeft, RearRight, WheelCount };

    void OnCreate() override;
    bool AcceptsHandling(const CommonVehicleHandling& handling) const override;
    void OnHandlingsUpdate() override;

    void ParseWheels();
    void SetupHandlebar();
    void SetupAxles();
    Vector3 WheelModelPosition(Wheel wheel) const;

    std::array<Engine::Ref<WheelPhysics>, WheelCount> m_Wheels;
    SwingingPart m_RearAxle, m_FrontLeftAxle, m_FrontRightAxle;
    std::array<Vector3, WheelCount> m_WheelPositions; ///< of their models, cached for the job
};

} // namespace Drovik::Vehicles
