#pragma once

#include <QObject>

class QWidget;

// A picture in a corner of a frame that shows when the pointer enters the frame and goes again
// when the pointer comes onto the picture itself. Hidden at first; it keeps its place in the
// layout meanwhile. Owned by the picture.
class FramePicture : public QObject {
    Q_OBJECT
public:
    FramePicture(QWidget* frame, QWidget* picture);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_frame;
    QWidget* m_picture;
};
