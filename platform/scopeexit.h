#pragma once

#include <utility>

// Runs `action` when the scope is left, by any way out: a return, an exception, or a coroutine
// frame destroyed while suspended. Guards busy flags, so that no failure can leave one set.
template<typename Action> class [[nodiscard]] ScopeExit
{
public:
    explicit ScopeExit(Action action) : m_action(std::move(action)) { }
    ~ScopeExit()
    {
        if (m_armed)
            m_action();
    }
    ScopeExit(const ScopeExit &) = delete;
    ScopeExit &operator=(const ScopeExit &) = delete;

    // The action will not run.
    void release() { m_armed = false; }

private:
    Action m_action;
    bool m_armed = true;
};
