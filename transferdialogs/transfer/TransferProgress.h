#pragma once
// The progress bar of the transfer dialog as a model: the worker's start, progress and result
// move a target, and the animation timer steps the position towards it, 20 steps per item.
// The dialog ends only once the result has arrived, when the bar is full or at once.

#include <optional>

class CTransferProgress {
public:
    static constexpr int STEPS_PER_ITEM = 20;

    int Low() const { return m_low; }
    int High() const { return m_high; }
    int Position() const { return m_position; }
    int Target() const { return m_target; }
    bool HasTimer() const { return m_timer; }
    bool IsFinished() const { return m_finished; }
    // The result that arrived, 0 before.
    int Result() const { return m_result; }

    // WM_COMM_START with n steps; timerCreated tells whether the animation timer exists.
    void OnStart(int steps, bool timerCreated);
    // WM_COMM_PROGRESS with the index of the step done.
    void OnProgress(int index);
    // WM_COMM_FINISHED: the dialog's end result (1 or 2) when it ends at once, else nothing (the
    // ticks fill the bar first).
    std::optional<int> OnFinished(int code);
    // A tick of the animation timer: the end result once the bar is full after the result.
    std::optional<int> OnTick();

private:
    int EndResult() const;

    int m_low = 0;
    int m_high = 100;
    int m_position = 0;
    int m_target = 0;
    int m_result = 0;
    bool m_timer = false;
    bool m_finished = false;
};
