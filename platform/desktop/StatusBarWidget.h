#pragma once
// The widget that shows a StatusBar: its text elements as labels sized for their widest text,
// separators as lines, progress elements as endless bars. A right click offers the labels of
// the text elements, ticked while shown, to show or hide them.

#include <QWidget>

class QHBoxLayout;

namespace platform {

class StatusBar;

class StatusBarWidget : public QWidget {
public:
    explicit StatusBarWidget(StatusBar& bar, QWidget* parent = nullptr);
    ~StatusBarWidget() override;

    // The elements shown again from the model.
    void rebuild();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int freeWidth(int barWidth) const;

    StatusBar& m_bar;
    QHBoxLayout* m_layout = nullptr;
};

} // namespace platform
