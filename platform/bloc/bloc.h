#pragma once

// Event-driven state holders.
//
// A holder derives from Bloc<Event, State>. `Event` is a std::variant of event
// structs (a single event struct works too); `State` is a value type with
// operator==, either one state class or a std::variant family of state
// structs. The holder registers one handler per event type in its
// constructor:
//
//     class CounterBloc : public Bloc<CounterEvent, CounterState>
//     {
//     public:
//         CounterBloc() : Bloc(CounterIdle{})
//         {
//             on<Increment>([this](const Increment &event, Emitter &emitter)
//                               -> QCoro::Task<void> {
//                 emitter(CounterBusy{});
//                 const int value = co_await m_repository->next(event.step);
//                 if (emitter.isDone())   // closed or destroyed meanwhile
//                     co_return;
//                 emitter(CounterValue{value});
//             });
//         }
//     };
//
//     holder.add(Increment{1});
//
// Semantics:
// - Each event starts its handler at once, in add(): there is no queue and no
//   lock, so handlers of one holder overlap at their waits.
// - A new state equal to the current one is dropped; listeners and the face's
//   `stateChanged` see each new state once.
// - Whatever escapes a handler (before or after a co_await) is caught and
//   logged under "palvenor.bloc"; the holder keeps working.
// - After close() events are ignored and emits are dropped. A handler still
//   waiting when its holder is closed or destroyed may resume safely: its
//   emitter and its own captures stay valid. It must check
//   `emitter.isDone()` before it touches the holder itself again.
//
// moc and the QML type registrar see a holder's base by the name written in
// its class head, and a template instance is no QObject class they know, so
// the holder would reach QML tools without a base (its `stateChanged` and
// `closed` unseen, a `Connections` target refused). Bloc<Event, State> adds
// no meta-object of its own, so a holder names BlocFace as its base for moc:
//
//     #ifdef Q_MOC_RUN
//     class CounterBloc : public BlocFace
//     #else
//     class CounterBloc : public Bloc<CounterEvent, CounterState>
//     #endif
//
// Do not name the emitter parameter `emit`: Qt defines `emit` as an empty
// macro, so `emit(State{})` would compile to an expression that does nothing.

#include "bloc_face.h"
#include "type_name.h"

#include <QCoro/QCoroTask>

#include <array>
#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

namespace bloc_detail {

// Shared by a holder and the emitters it hands out. `open` turns false when
// the holder closes or is destroyed; the emitters hold it weakly, so an
// emitter outliving its holder finds it expired.
struct Life
{
    bool open = true;
};

template <typename State>
class StateSink
{
public:
    virtual void put(State next) = 0;

protected:
    ~StateSink() = default;
};

template <typename Variant>
struct VariantSize : std::integral_constant<std::size_t, 1>
{
};
template <typename... Ts>
struct VariantSize<std::variant<Ts...>> : std::integral_constant<std::size_t, sizeof...(Ts)>
{
};

template <typename T, typename Variant>
struct IsAlternative : std::is_same<T, Variant>
{
};
template <typename T, typename... Ts>
struct IsAlternative<T, std::variant<Ts...>> : std::disjunction<std::is_same<T, Ts>...>
{
};

} // namespace bloc_detail

// Hands states from a running handler to its holder. Copies are cheap and
// may outlive the holder: once the holder is closed or gone, every call is a
// no-op and isDone() is true.
template <typename State>
class BlocEmitter
{
public:
    BlocEmitter(std::weak_ptr<bloc_detail::Life> life, bloc_detail::StateSink<State> *sink)
        : m_life(std::move(life)), m_sink(sink)
    {
    }

    // Publishes `next` unless it equals the current state or the holder is
    // closed or gone.
    void operator()(State next) const
    {
        const auto life = m_life.lock();
        if (!life || !life->open)
            return;
        m_sink->put(std::move(next));
    }

    // True once the holder is closed or destroyed.
    bool isDone() const
    {
        const auto life = m_life.lock();
        return !life || !life->open;
    }

private:
    std::weak_ptr<bloc_detail::Life> m_life;
    bloc_detail::StateSink<State> *m_sink;
};

template <typename Event, typename State>
class Bloc : public BlocFace, private bloc_detail::StateSink<State>
{
public:
    using EventType = Event;
    using StateType = State;
    using Emitter = BlocEmitter<State>;

    explicit Bloc(State initial, QObject *parent = nullptr)
        : BlocFace(type_name::classNameOf(initial), parent), m_state(std::move(initial)),
          m_life(std::make_shared<bloc_detail::Life>())
    {
    }

    ~Bloc() override
    {
        // Handlers still waiting find their emitters expired.
        m_life->open = false;
    }

    Bloc(const Bloc &) = delete;
    Bloc &operator=(const Bloc &) = delete;

    const State &state() const { return m_state; }

    // The current state as alternative S of a variant family, or null when the
    // holder is in another state.
    template <typename S>
    const S *stateAs() const
    {
        static_assert(type_name::IsVariant<State>::value, "stateAs<S>() needs a variant state family");
        return std::get_if<S>(&m_state);
    }

    // The index of the current state's alternative in a variant family (0 for
    // a single state class). Holders turn it into their `kind` enum.
    int stateIndex() const
    {
        if constexpr (type_name::IsVariant<State>::value)
            return static_cast<int>(m_state.index());
        else
            return 0;
    }

    // Starts the handler of `event` at once. Ignored after close().
    void add(Event event)
    {
        if (!m_life->open) {
            qCDebug(lcHolder).noquote() << metaObject()->className() << "is closed; ignored"
                                        << type_name::classNameOf(event);
            return;
        }
        const Handler &handler = m_handlers[eventIndex(event)];
        if (!handler) {
            qCWarning(lcHolder).noquote()
                << metaObject()->className() << "has no handler for" << type_name::classNameOf(event);
            return;
        }
        // The task is dropped here on purpose: it runs on by itself and frees
        // its frame when it ends.
        run(handler, std::move(event), Emitter(m_life, this), QString::fromLatin1(metaObject()->className()));
    }

    // Stops the holder: later events are ignored and every emit, also from
    // handlers still waiting, is dropped. Calls onClose() once.
    void close()
    {
        if (!m_life->open)
            return;
        m_life->open = false;
        markClosed();
        onClose();
    }

    // Calls `listener` once per new state from now on (not for the current
    // state), for as long as both this holder and `context` live. A listener
    // always receives the newest state: when a nested emit overtakes a state,
    // the overtaken one is not delivered late.
    template <typename Listener>
    requires std::invocable<Listener &, const State &> QMetaObject::Connection listen(QObject *context,
                                                                                      Listener listener)
    {
        auto last = std::make_shared<State>(m_state);
        return QObject::connect(this, &BlocFace::stateChanged, context,
                                [this, last, listener = std::move(listener)]() mutable {
                                    if (m_state == *last)
                                        return;
                                    State current = m_state;
                                    *last = current;
                                    listener(current);
                                });
    }

    template <typename Listener>
    requires std::invocable<Listener &, const State &> QMetaObject::Connection listen(Listener listener)
    {
        return listen(this, std::move(listener));
    }

protected:
    // Registers the handler of event type E. The handler takes
    // (const E &, Emitter &) and returns void or QCoro::Task<void>.
    // One handler per event type.
    template <typename E, typename H>
    void on(H handler)
    {
        static_assert(bloc_detail::IsAlternative<E, Event>::value, "E is not one of the holder's events");
        using Result = std::invoke_result_t<H &, const E &, Emitter &>;
        static_assert(std::is_void_v<Result> || std::is_same_v<Result, QCoro::Task<void>>,
                      "a handler returns void or QCoro::Task<void>");

        Handler &slot = m_handlers[indexOf<E>()];
        if (slot)
            throw std::logic_error("a handler for " + type_name::qualified<E>().toStdString() +
                                   " is already registered");
        if constexpr (std::is_void_v<Result>) {
            slot = [handler = std::move(handler)](const Event &event, Emitter &emitter) -> QCoro::Task<void> {
                handler(eventAs<E>(event), emitter);
                co_return;
            };
        } else {
            slot = [handler = std::move(handler)](const Event &event, Emitter &emitter) -> QCoro::Task<void> {
                return handler(eventAs<E>(event), emitter);
            };
        }
    }

    // Publishes `next` as if a handler had emitted it (equal states are
    // dropped, nothing after close()). For test doubles that derive from a
    // holder and show a screen a chosen state.
    void replaceState(State next)
    {
        if (!m_life->open)
            return;
        put(std::move(next));
    }

    // Runs once, at close(). Derived holders release their subscriptions and
    // services here.
    virtual void onClose() {}

    // Runs after each new state is stored and before `stateChanged` is
    // emitted. Holders that show a state as model rows update them here: QML
    // handlers of `stateChanged` run before any C++ connection to it, so a
    // connected slot would update the rows after a screen had read them.
    virtual void onStateReplaced() {}

private:
    using Handler = std::function<QCoro::Task<void>(const Event &, Emitter &)>;

    void put(State next) override
    {
        if (next == m_state)
            return;
        m_state = std::move(next);
        onStateReplaced();
        publishState(type_name::classNameOf(m_state));
    }

    template <typename E>
    static constexpr std::size_t indexOf()
    {
        if constexpr (type_name::IsVariant<Event>::value) {
            return []<typename... Ts>(std::type_identity<std::variant<Ts...>>) {
                std::size_t index = 0;
                std::size_t found = 0;
                ((std::is_same_v<E, Ts> ? (found = index, ++index) : ++index), ...);
                return found;
            }(std::type_identity<Event>{});
        } else {
            return 0;
        }
    }

    static std::size_t eventIndex(const Event &event)
    {
        if constexpr (type_name::IsVariant<Event>::value)
            return event.index();
        else
            return 0;
    }

    template <typename E>
    static const E &eventAs(const Event &event)
    {
        if constexpr (type_name::IsVariant<Event>::value)
            return std::get<E>(event);
        else
            return event;
    }

    // Everything the handler needs lives in this frame (its own copy of the
    // handler, the event, the emitter and the holder's name for the log), so
    // nothing here depends on the holder still existing when it resumes.
    static QCoro::Task<void> run(Handler handler, Event event, Emitter emitter, QString holder)
    {
        try {
            co_await handler(event, emitter);
        } catch (const std::exception &error) {
            qCWarning(lcHolder).noquote() << holder << "handler for" << type_name::classNameOf(event)
                                          << "failed:" << QString::fromUtf8(error.what());
        } catch (...) {
            qCWarning(lcHolder).noquote()
                << holder << "handler for" << type_name::classNameOf(event) << "failed with an unknown error";
        }
    }

    State m_state;
    std::shared_ptr<bloc_detail::Life> m_life;
    std::array<Handler, bloc_detail::VariantSize<Event>::value> m_handlers;
};
