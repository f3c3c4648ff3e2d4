#pragma once
// Top-level windows with form placement, modal loops with result codes, acceptor and rejector buttons.

#include <QDialog>
#include <string>
#include <vector>

#include "framework/core/geom.h"
#include "framework/core/image.h"
#include "framework/widgets/ctrls.h"

namespace bp {

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

class TopWindow : public QDialog {
public:
    TopWindow();

    /// The window this one belongs to (nullptr: none): the window manager keeps this one above it, and
    /// it opens centred over it unless placed otherwise.
    TopWindow& Owner(QWidget* owner);
    TopWindow& Title(const std::string& title);
    std::string GetTitle() const;
    TopWindow& Icon(const Image& img);
    /// A frame the user can drag (the window never gets smaller than its minimum size).
    TopWindow& Sizeable(bool b = true);
    /// Minimise and maximise boxes.
    TopWindow& Zoomable(bool b = true);
    bool IsSizeable() const { return m_sizeable; }
    bool IsZoomable() const { return m_zoomable; }
    void SetMinSize(Size sz);
    Size GetMinSize() const { return m_minSize; }
    /// Sets the client area's rectangle (placement on the screen is decided when the window opens).
    void SetRect(const Rect& r);
    Size GetClientSize() const { return Size(width(), height()); }

    /// Places a control in this window by its position terms; it follows every resize.
    void AddCtrl(Ctrl& c);
    /// Places every control by its position terms in the current client area.
    void Layout();
    /// The controls in the order they were added.
    const std::vector<Ctrl*>& GetCtrls() const { return m_ctrls; }

    /// Opens the window and runs its modal loop; returns the code the loop ended with.
    int Run();
    int RunAppModal() { return Run(); }
    /// Ends the modal loop with `code`.
    void Break(int code) { done(code); }
    /// Ends the window as a user closing it would (result IDCANCEL).
    virtual void Close() { done(IDCANCEL); }

    /// `b` ends the loop with `id` once every control accepts its value; it is the default button, which
    /// Enter in a field presses (Enter on a focused button presses that button).
    void Acceptor(Button& b, int id);
    /// `b` ends the loop with `id` without checking the values.
    void Rejector(Button& b, int id);
    /// Checks every control's value; the first that is refused is focused and explained.
    virtual bool Accept();

    void reject() override { Close(); }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void UpdateFlags();
    std::vector<Ctrl*> m_ctrls;
    Size m_minSize;
    bool m_sizeable = false;
    bool m_zoomable = false;
    Button* m_rejector = nullptr;
    int m_rejectId = IDCANCEL;
};

/// A modal information box with one "OK" button.
void PromptOK(const std::string& text);

/// Runs a file selector for one file type ("DBase III file (*.dbf)" with mask "*.dbf") started in
/// `dir`. Returns false when cancelled; otherwise the chosen path and the folder that holds it (which
/// is not the folder the selector shows when a path elsewhere was typed).
bool SelectFileOpen(const std::string& title, const std::string& typeName, const std::string& mask,
                    const std::string& dir, std::string& path, std::string& folder);
/// Runs a folder selector started in `dir`; false when cancelled, otherwise the chosen folder.
bool SelectDirectory(const std::string& title, const std::string& dir, std::string& chosen);

}  // namespace bp
