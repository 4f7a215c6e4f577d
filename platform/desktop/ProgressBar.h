#pragma once
// A progress bar: the window shows its ProgressModel.

#include "desktop/ProgressModel.h"
#include "desktop/Window.h"

class QProgressBar;

namespace platform {

class ProgressBar : public Window {
public:
    explicit ProgressBar(Window* parent = nullptr);
    ~ProgressBar() override;

    const ProgressModel& model() const { return m_model; }
    void setRange(int low, int high);
    int setPosition(int position);

protected:
    void onSize(int width, int height) override;

private:
    void showModel();

    ProgressModel m_model;
    QProgressBar* m_bar; // a child of the widget
};

} // namespace platform
