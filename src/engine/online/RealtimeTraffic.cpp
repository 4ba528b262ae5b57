// The traffic of a room: remote calls, networked objects and owners' positions. Everything
// that arrives is queued and delivered in order; while a scene loads through LoadScene the
// queue waits, so a call for a view of that scene finds it.
#include "base/Log.h"
#include "engine/content/Content.h"
#include "engine/online/NetworkTransform.h"
#include "engine/online/NetworkView.h"
#include "engine/online/Realtime.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Object.h"
#include "net/Protocol.h"

namespace md {

namespace {

// Limit on the arguments of one remote call, applied on arrival in HandleTraffic.
constexpr size_t MaxArguments = 32;
constexpr int32_t OfflineActor = 1;  // numbers objects made outside a room

// The limit given to Array only caps the length, so the size test is what catches an empty or
// one-number array before it is indexed.
glm::vec2 ReadPosition(const BodyReader& body) {
    const Json& position = body.Array("position", 2);
    if (position.size() != 2 || !position[0].is_number() || !position[1].is_number())
        body.Fail("position", "is not two numbers");
    glm::vec2 value{position[0].get<float>(), position[1].get<float>()};
    // Tested after the conversion, because a number that is fine as a double, such as 1e39, is too
    // large for a float.
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) body.Fail("position", "is not finite");
    return value;
}

Json PositionJson(glm::vec2 position) { return Json::array({position.x, position.y}); }

}  // namespace

// Reads the fields Deliver will need and discards the results. A malformed message is thus
// reported while it is being handled, not later from the queue, where a scene load may have held
// it.
void Realtime::HandleTraffic(const Message& message) {
    BodyReader body(message);
    // Checked here, where it enters; delivered later in order.
    body.Int("view", 1, INT32_MAX);
    if (message.type == "relay.call") {
        body.Int("sender", 1, INT32_MAX);
        body.String("component");
        body.String("method");
        body.Array("args", MaxArguments);
    } else if (message.type == "relay.instantiated") {
        // Owner 0 is allowed and means no actor owns the view; the room's master then answers for
        // it.
        body.Int("owner", 0, INT32_MAX);
        body.String("template", FieldLimits::Text);
        ReadPosition(body);
    } else if (message.type == "relay.state") {
        ReadPosition(body);
    }
    calls.push_back(message);
}

void Realtime::DeliverCalls() {
    // The hold ends once the awaited scene is the current one, so its views can be found by the
    // calls that waited.
    if (!loadingScene.empty() && app.SceneName() == loadingScene) loadingScene.clear();
    // The hold is tested again before each message, since a delivered call may itself load a scene
    // and the rest must then wait for it.
    while (!calls.empty() && loadingScene.empty()) {
        // Taken off the queue before it runs, because the called method may add to the queue, as
        // SendCall does outside a room.
        Message message = std::move(calls.front());
        calls.pop_front();
        Deliver(message);
    }
}

bool Realtime::Deliver(const Message& message) {
    BodyReader body(message);
    auto viewId = static_cast<int32_t>(body.Int("view", 1, INT32_MAX));
    // Handled ahead of the lookup, as it is the one type whose view is not expected to exist yet.
    if (message.type == "relay.instantiated") {
        MakeCopy(viewId, static_cast<int32_t>(body.Int("owner", 0, INT32_MAX)),
                 body.String("template", FieldLimits::Text), ReadPosition(body));
        return true;
    }
    NetworkView* view = FindView(viewId);
    if (!view) {
        // Gone here already (a copy destroyed locally first), or never made: nothing to do.
        Log::Info("realtime: {} for view {}, which is not here", message.type, viewId);
        return true;
    }
    if (message.type == "relay.destroyed") {
        // The id leaves both tables before the object is destroyed, so nothing can look up a view
        // that is going away.
        views.erase(viewId);
        roomViews.erase(viewId);
        app.Destroy(&view->GetObject());
    } else if (message.type == "relay.state") {
        // A position for an object without a NetworkTransform is ignored.
        if (auto* transform = view->Get<NetworkTransform>()) transform->Receive(ReadPosition(body));
    } else {
        std::string component = body.String("component"), method = body.String("method");
        const TypeInfo* type = TypeInfo::Find(component);
        // A call needs a known type, a component of that type on this object and a method of that
        // name; lacking one, it is logged and dropped.
        Component* target = type ? view->GetObject().Get(*type) : nullptr;
        const MethodInfo* info = type ? type->FindMethod(method) : nullptr;
        if (!target || !info) {
            Log::Warn("realtime: view {} has no {}.{} to call", viewId, component, method);
            return true;
        }
        // Set only while this call is dealt with, and put back to 0 whether it is dropped or run.
        callSender = static_cast<int32_t>(body.Int("sender", 0, INT32_MAX));
        // With owner 2 only actor 2 passes; with owner 0 and master 3 only actor 3 does. Outside a
        // room the test is skipped, since the calls queued there are this client's own.
        if (view->ownerOnly && InRoom() && callSender != (view->owner == 0 ? room.master : view->owner)) {
            Log::Warn("realtime: {}.{} on view {} from actor {}, who does not own it: dropped", component, method,
                      viewId, callSender);
            callSender = 0;
            return true;
        }
        std::function<void()> run;
        try {
            // Binding converts the arguments and running comes later, so a FieldError here can
            // only concern the arguments. If it throws, run stays empty and the call is skipped.
            run = info->bind(*target, message.body.at("args"));
        } catch (const FieldError& error) {
            // A peer's bad arguments are its fault, not this program's: refused, not an exception.
            Log::Warn("realtime: call {}.{} from actor {} refused: {}", component, method, callSender, error.what());
        }
        if (run) Guarded([&] { return component + "." + method; }, run);
        callSender = 0;
    }
    return true;
}

void Realtime::SendCall(const NetworkView& view, const std::string& component, std::string_view method,
                        RpcTarget target, int32_t actorNumber, Json arguments) {
    if (view.ViewId() <= 0) {
        // The relay would rightly take it for a fault of this client and close the link.
        Log::Error("realtime: {}.{} called on \"{}\", whose view has no id", component, method,
                   view.GetObject().Name());
        return;
    }
    if (!InRoom()) {
        // Alone, a call to everyone is a call to this client.
        if (target == RpcTarget::All)
            calls.push_back({"relay.call",
                             0,
                             {{"view", view.ViewId()},
                              {"sender", OfflineActor},
                              {"component", component},
                              {"method", method},
                              {"args", std::move(arguments)}}});
        return;
    }
    Json body = {{"view", view.ViewId()}, {"component", component}, {"method", method}, {"args", std::move(arguments)}};
    body["target"] = target == RpcTarget::All ? "all" : target == RpcTarget::Others ? "others" : "player";
    if (target == RpcTarget::Player) body["actor"] = actorNumber;
    Send("relay.call", std::move(body));
}

Object* Realtime::Instantiate(std::string_view templateName, glm::vec2 position) {
    int32_t owner = InRoom() ? actor : OfflineActor;
    // Checked before the object is made, so running out of ids leaves no object behind.
    if (nextViewNumber >= ViewBlock) {
        Log::Error("realtime: no view ids left for actor {}", owner);
        return nullptr;
    }
    Object* object = app.Instantiate(templateName, position);
    if (!object) return nullptr;
    NetworkView* view = object->Get<NetworkView>();
    if (!view) view = object->Add<NetworkView>();
    // The lookup goes by the view's current id, so this must precede the assignment of the new
    // one.
    Unregister(*view);
    // Actor 2 making its fifth view gets 2 * ViewBlock + 5. The counter stays below ViewBlock, so
    // the ids of two actors cannot meet and none has to be asked for.
    view->viewId = owner * ViewBlock + nextViewNumber++;
    view->owner = owner;
    Register(*view);
    if (InRoom()) {
        roomViews.insert(view->viewId);
        Send("relay.instantiate",
             {{"view", view->viewId}, {"template", templateName}, {"position", PositionJson(position)}});
    }
    return object;
}

void Realtime::MakeCopy(int32_t viewId, int32_t owner, const std::string& templateName, glm::vec2 position) {
    // An id already present is left alone, so a repeated announcement makes no second object.
    if (FindView(viewId)) return;
    Object* object = app.Instantiate(templateName, position);
    if (!object) {
        // Later messages for this id will find no view, and Deliver logs and skips them.
        Log::Warn("realtime: actor {} made \"{}\", which is not here", owner, templateName);
        return;
    }
    NetworkView* view = object->Get<NetworkView>();
    if (!view) view = object->Add<NetworkView>();
    Unregister(*view);
    view->viewId = viewId;
    view->owner = owner;
    Register(*view);
    roomViews.insert(viewId);
}

void Realtime::Destroy(NetworkView& view) {
    // Only the owner tells the room. Anyone else removes just the local copy, and later traffic
    // for it is skipped in Deliver.
    if (InRoom() && view.IsMine() && view.viewId > 0) Send("relay.destroy", {{"view", view.viewId}});
    roomViews.erase(view.viewId);
    Unregister(view);
    app.Destroy(&view.GetObject());
}

void Realtime::LoadScene(const std::string& name) {
    // Traffic held for a scene that never comes would wait for ever.
    if (!app.GetContent().HasScene(name)) {
        Log::Error("realtime: no scene \"{}\" to load", name);
        return;
    }
    // The hold is set before the load starts, so no message slips through to the scene being left.
    HoldTrafficUntilScene(name);
    app.LoadScene(name);
}

NetworkView* Realtime::FindView(int32_t viewId) const {
    auto found = views.find(viewId);
    return found == views.end() ? nullptr : found->second.Get();
}

// Id 0 means the view has no number yet. When two views share an id, the later one takes the
// entry.
void Realtime::Register(NetworkView& view) {
    if (view.viewId == 0) return;
    if (NetworkView* other = FindView(view.viewId); other && other != &view)
        Log::Warn("realtime: view id {} is used twice", view.viewId);
    views[view.viewId] = Ref<NetworkView>(&view);
}

void Realtime::Unregister(NetworkView& view) {
    auto found = views.find(view.viewId);
    // The entry must belong to this very view. If A and B both used 7 and B registered last,
    // removing A leaves B's entry in place.
    if (found != views.end() && found->second.GetHandle() == view.GetHandle()) views.erase(found);
}

void Realtime::SendState(const NetworkView& view, glm::vec2 position) {
    // Outside a room, or for a view without an id, this does nothing, so callers need not test
    // first.
    if (InRoom() && view.viewId > 0) Send("relay.state", {{"view", view.viewId}, {"position", PositionJson(position)}});
}

}  // namespace md
