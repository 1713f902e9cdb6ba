#pragma once

#include <string>

#include <wx/dynlib.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/icon.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "base/GameCoreRefHandle.h"
#include "tester/StandardSanGame.h"
#include "wxtools/FontDiagram_Dll.h"

// The tester's events, all with the window's id; the plug-in's callbacks queue the DLL_ ones.
wxDECLARE_EVENT(WINDOW_INITIALIZED_EVENT, wxCommandEvent);
wxDECLARE_EVENT(DLL_STATUS_EVENT, wxThreadEvent);
wxDECLARE_EVENT(DLL_SCAN_EVENT, wxThreadEvent);
wxDECLARE_EVENT(DLL_MOVE_INPUT_EVENT, wxThreadEvent);
wxDECLARE_EVENT(DLL_TAKEBACK_EVENT, wxThreadEvent);
wxDECLARE_EVENT(DLL_NEW_GAME_EVENT, wxThreadEvent);
wxDECLARE_EVENT(DLL_GAME_TYPE_CHANGED_EVENT, wxThreadEvent);

// MerlowConnect's only window: loads the plug-in library from a given path, binds its exports
// by name as a host does, and shows what the plug-in reports: the board as a text diagram and
// the moves as a running text in standard SAN. A text box sends clock messages; the menus save the moves as
// PGN, open the plug-in's window, the logging and about dialogs and the user manual.
// Threading: the window lives on the main thread. The plug-in's callbacks may run on any
// thread: they only queue events on the window.
class MainWindow : public wxFrame {
    wxDECLARE_EVENT_TABLE();

public:
    static constexpr int ID_WINDOW = 10000;
    static constexpr int ID_DIAGRAM = 10001;
    static constexpr int ID_CLOCK_MESSAGE = 10002;
    static constexpr int ID_CLEAR_CLOCK_MESSAGE = 10003;
    static constexpr int ID_CONFIGURE_DRIVER = 10004;
    static constexpr int ID_SAVE_PGN = 10006;
    static constexpr int ID_EXIT = 10007;
    static constexpr int ID_USER_MANUAL = 10008;
    static constexpr int ID_ABOUT = 10009;
    static constexpr int ID_LOGGING = 10010;

    // The plug-in is loaded from this full path only, never through a library search.
    explicit MainWindow(wxString pluginPath);
    ~MainWindow() override;

    // The plug-in library in the program's own directory.
    static wxString pluginPathNextToProgram();
    // The single window; ApplicationException when there is none.
    static MainWindow* getMainWindowInstance();

    // Reads and applies the tester's log settings.
    void Init();
    // Makes the frame and its controls; the plug-in is bound later, from the event loop.
    bool Create();

    void InitDll();
    void ExitDll();
    // A modal error box; the text then becomes the status text.
    void ShowError(const wxString& text);
    void setDiagramFontFromCore();

    // The file filter for the game's extension; empty while no game is known.
    wxString getFileTypeWildcard() const;
    static wxIcon GetIconResource(const wxString& name);
    // The seven empty roster tags, an empty line, the moves and the marker of a game without a
    // known result, which a PGN reader needs to end the game.
    static std::string makePgnText(const wxString& movesText);
    // Creates or replaces the file with the PGN text and the system's line end; false when the
    // file could not be written whole.
    bool savePgn(const wxString& path) const;

    const wxString& getMovesText() const { return movesText_; }
    int getPly() const { return ply_; }
    const wxString& getStatusText() const { return statusText_; }
    bool isInitialized() const { return initialized_; }
    bool isPluginLoaded() const { return dll_.IsLoaded(); }
    const zanthmerlow::base::GameCoreRefHandle& getGameCore() const { return gameCore_; }
    zanthmerlow::wxtools::FontDiagram_Dll* getFontDiagram() const { return fontDiagram_; }
    wxStaticText* getMovesStaticText() const { return movesStaticText_; }
    wxTextCtrl* getClockMessageTextCtrl() const { return clockMessageTextCtrl_; }

private:
    void CreateControls();
    void createMenuBar();
    wxSizer* createColumn();
    // Transfers the members to the controls and wraps the moves to their width.
    void transferToControls();
    void wrapMovesText(int width);
    // Calls an export by name with the arguments; false when the library lacks it.
    template <class... Args>
    bool callExport(const char* name, Args... args);
    // Runs a required export, reporting when it is missing; false then.
    template <class... Args>
    bool callRequired(const char* name, Args... args);
    // Rejects a library of a version older than the tester needs.
    bool checkVersion();
    void showNullPosition();

    void OnWindowInitialized(wxCommandEvent& event);
    void OnStatus(wxThreadEvent& event);
    void OnScanUpdated(wxThreadEvent& event);
    void OnMoveInput(wxThreadEvent& event);
    void OnTakeback(wxThreadEvent& event);
    void OnNewGame(wxThreadEvent& event);
    void OnGameTypeChanged(wxThreadEvent& event);
    void OnMovesTextSize(wxSizeEvent& event);
    void OnClockMessageText(wxCommandEvent& event);
    void OnClearClockMessage(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnSavePgn(wxCommandEvent& event);
    void OnExitClick(wxCommandEvent& event);
    void OnConfigureDriver(wxCommandEvent& event);
    void OnLogging(wxCommandEvent& event);
    void OnUserManual(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);

    static MainWindow* mainWindow_;

    zanthmerlow::wxtools::FontDiagram_Dll* fontDiagram_ = nullptr;
    wxStaticText* movesStaticText_ = nullptr;
    wxTextCtrl* clockMessageTextCtrl_ = nullptr;
    wxString movesText_;
    wxString clockMessage_;
    wxDynamicLibrary dll_;
    zanthmerlow::base::GameCoreRefHandle gameCore_;
    wxString statusText_;
    bool initialized_ = false;
    int ply_ = 0;
    StandardSanGame sanGame_;
    const wxString pluginPath_;
};
