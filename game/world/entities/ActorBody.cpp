// How an actor gets its body, changes its look and loses it.

#include "engine/async/Waits.h"
#include "engine/base/Log.h"
#include "engine/model/Model.h"
#include "game/core/Game.h"
#include "game/data/definitions/DefinitionDatabase.h"
#include "game/players/ActorTags.h"
#include "game/players/Player.h"
#include "game/players/characters/RootMoveRedirect.h"
#include "game/players/characters/ThirdPersonCharacter.h"
#include "game/world/entities/Actor.h"

namespace Drovik::Entities {

using Engine::Task;

const PedDefinition* Actor::GetDefinition(int skin) {
    const PedDefinition* definition = DefinitionDatabase::Get<PedDefinition>(skin);
    if (!definition)
        Log::Warning("Attempt create actor with in invalid model: {0}", skin);
    return definition;
}

Task<> Actor::Spawn(const PedDefinition* modelInfo, Vector3 position, float rotation, bool findHeight,
                    bool customMovement) {
    // The object is placed and turned first, because the body is later built at its origin and
    // follows its pose.
    co_await SetPosition(position, findHeight);
    Object().SetRotation(Math::Euler(0, rotation, 0));
    co_await Spawn(modelInfo, customMovement);
}

Task<> Actor::Spawn(const PedDefinition* modelInfo, bool customMovement) {
    if (!modelInfo)
        throw Error("An actor can't be spawned without a model");
    // Ends the earlier spawn, even one still loading, before the flag is set again: DestroyBody
    // clears it, and WaitForSpawn answers false without it.
    if (m_InSpawned)
        DestroyBody();
    m_InSpawned = true;
    OnActorSpawned();
    m_Tags = Object().Add<Players::ActorTags>(m_IsTagsVisible);
    // Held in a member so that DestroyBody can cancel the load while this coroutine waits for it.
    m_Spawning = LoadBody(modelInfo, customMovement);
    co_await m_Spawning;
}

Task<> Actor::LoadBody(const PedDefinition* modelInfo, bool customMovement) {
    ActorLook look = co_await ActorLook::Load(modelInfo);
    // The parts of an earlier body last until the end of their frame.
    co_await Engine::WaitUntil([this] { return !Object().Get<Players::Character>(); });
    if (look.Model)
        BuildBody(std::move(look), customMovement);
}

void Actor::BuildBody(ActorLook look, bool customMovement) {
    Engine::SceneObject& ped = look.Model->Instantiate(&Object());
    if (!ped.FindChild("Root")) {
        // Hidden at once, since destroyed objects last until the end of the frame.
        ped.SetActive(false);
        ped.Destroy();
        Game::SendWarning("Root was not found for the ped {0} model", look.Definition->Name);
        return;
    }
    ped.SetLocalPose({}, {});
    Object().Add<Engine::AnimationMixer>(ped);
    ped.Add<Players::RootMoveRedirect>();
    auto& body = Object().Add<Players::ThirdPersonCharacter>(*look.Definition, customMovement);
    if (IsBeingDestroyed()) // a remote player whose model is unfit
        return;
    body.Setup();

    m_Ped = ped;
    m_Controller = body;
    // Moved only now, because the steps above still read its Model and Definition. An early return
    // leaves all three members empty.
    m_Look = std::move(look);
    FreezeMover();
    OnCharacterStarted();
}

bool Actor::IsStarted() const {
    return m_Controller && m_Controller->Started();
}

// Remembers how many bodies had been destroyed when the wait began. If the count was 2 and
// DestroyBody makes it 3, the wait ends with false, even if a new spawn has begun by then. A spawn
// that ends without a body leaves the count alone, so its waiters run into the timeout.
Task<bool> Actor::WaitForSpawn() {
    constexpr float Timeout = 10;
    if (!m_InSpawned)
        co_return false;
    const auto isGivenUp = [this, before = m_BodiesDestroyed] { return m_BodiesDestroyed != before; };
    if (!co_await Engine::WaitUntil([&] { return isGivenUp() || IsStarted(); }, Timeout))
        throw Error("The body of actor {} did not appear in time", m_ID);
    co_return !isGivenUp();
}

Task<> Actor::SetModelIndex(int id) {
    if (!co_await WaitForSpawn())
        co_return;
    const PedDefinition* modelInfo = DefinitionDatabase::Get<PedDefinition>(id);
    if (!modelInfo)
        throw Error("The model {} is not a ped", id);
    // Cancelling the earlier change keeps a slow load from replacing the look asked for last.
    m_LookChange.Cancel();
    m_LookChange = ChangeLook(modelInfo);
    co_await m_LookChange;
}

Task<> Actor::ChangeLook(const PedDefinition* modelInfo) {
    ActorLook look = co_await ActorLook::Load(modelInfo);
    if (!look.Model)
        co_return;
    // m_Ped and m_Controller need no test after the load, as DestroyBody cancels this task before
    // it clears them. The old look is let go only once the new one is applied.
    look.ApplyTo(*m_Ped);
    m_Look = std::move(look);
    m_Controller->SetModelInfo(*modelInfo);
    m_Controller->OnModelChanged.Raise();
}

// A player's object stays for the next spawn; any other actor is destroyed along with its body.
void Actor::OnDisable() {
    DestroyBody();
    if (!dynamic_cast<Players::Player*>(this)) // who may be spawned again
        Destroy();
}

// Runs without a body too, so a load or a wait still under way ends as well. Raising the count is
// what releases those in WaitForSpawn.
void Actor::DestroyBody() {
    m_InSpawned = false;
    ++m_BodiesDestroyed;
    m_Spawning.Cancel();
    m_LookChange.Cancel();
    if (m_Controller) {
        m_Controller->SetEnabled(false); // so that nothing starts in the place of what stops
        m_Controller->StopAllAbilities();
    }

    // They are switched off too, as the object may be switched on again before the frame ends.
    for (Engine::Component* part : Object().GetAllInChildren<Engine::Component>() | std::views::reverse) {
        // The list holds components of child objects as well; those are passed over, and the ped's
        // go with the ped below. The actor itself must stay, as a player may spawn again.
        if (part != this && &part->Object() == &Object()) {
            part->SetEnabled(false);
            part->Destroy();
        }
    }
    if (m_Ped) {
        m_Ped->SetActive(false);
        m_Ped->Destroy();
    }
    // Cleared at once rather than at the frame's end, so OnCharacterDestroy already finds no body.
    m_Ped = nullptr;
    m_Controller = nullptr;
    m_Look = {};
    OnCharacterDestroy();
}

} // namespace Drovik::Entities
