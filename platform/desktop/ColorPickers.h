#pragma once
// The two colour picker controls: each shows its model and reports a press that changed it.

#include "desktop/HexagonColorModel.h"
#include "desktop/LuminanceColorModel.h"

#include <QWidget>

#include <functional>

namespace platform {

class HexagonColorPicker : public QWidget {
public:
    explicit HexagonColorPicker(QWidget* parent = nullptr);

    HexagonColorModel& model() { return m_model; }
    void setColor(COLORREF color);
    COLORREF color() const { return m_model.color(); }
    // After a press that chose a cell.
    std::function<void()> clicked;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    HexagonColorModel m_model;
};

class LuminancePicker : public QWidget {
public:
    explicit LuminancePicker(QWidget* parent = nullptr);

    LuminanceColorModel& model() { return m_model; }
    void setColor(COLORREF color);
    COLORREF color() const { return m_model.color(); }
    // After a press or drag that set the lightness.
    std::function<void()> clicked;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The bar beside the mark's arrow.
    QRect barRect() const;
    void pressAt(int y);

    LuminanceColorModel m_model;
};

} // namespace platform
