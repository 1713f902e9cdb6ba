/*
 * Declares the plug-in's game settings as one value type made of five component settings and five
 * scalar options, each with a getter returning a copy and a setter replacing it. Equality compares
 * every member, and toString renders them all for the log.
 */
#pragma once

#include <string>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "base/AnnouncementSettings.h"
#include "base/AutosaveSettings.h"
#include "base/ReconstructorSettings.h"
#include "base/SelectionSettings.h"
#include "base/StableMoveSetting.h"

namespace zanthmerlow::base {

// Every game option of the plug-in. Each component keeps its own copy; a change travels as a
// new copy, and operator== tells whether there was one.
class GameDataSettings {
public:
    // The defaults of the settings store: what a load from an empty store gives.
    GameDataSettings() = default;
    // Takes every member in declaration order; getDefault's object is built through this
    // constructor.
    GameDataSettings(ReconstructorSettings reconstructorSettings,
                     SelectionSettings selectionSettings, StableMoveSetting stableMoveSetting,
                     AnnouncementSettings announcementSettings, AutosaveSettings autosaveSettings,
                     boost::posix_time::time_duration stableTime, bool outputTakebacks,
                     bool lastGameScansOpen, bool outputKeysAsStableScans,
                     bool ignoreExtraFenFields);
    virtual ~GameDataSettings() = default;

    // The set the hub, the host connection, the rotation manager and the window start from.
    static GameDataSettings getDefault();

    // The const overload returns a copy; the non-const overload below returns a reference into
    // this object, so changes through it alter these settings directly.
    ReconstructorSettings getReconstructorSettings() const { return reconstructorSettings_; }
    // For changing the reconstructor switches in place.
    ReconstructorSettings& getReconstructorSettings() { return reconstructorSettings_; }
    void setReconstructorSettings(const ReconstructorSettings& settings) {
        reconstructorSettings_ = settings;
    }
    SelectionSettings getSelectionSettings() const { return selectionSettings_; }
    void setSelectionSettings(const SelectionSettings& settings) { selectionSettings_ = settings; }
    StableMoveSetting getStableMoveSetting() const { return stableMoveSetting_; }
    void setStableMoveSetting(const StableMoveSetting& setting) { stableMoveSetting_ = setting; }
    AnnouncementSettings getAnnouncementSettings() const { return announcementSettings_; }
    void setAnnouncementSettings(const AnnouncementSettings& settings) {
        announcementSettings_ = settings;
    }
    AutosaveSettings getAutosaveSettings() const { return autosaveSettings_; }
    void setAutosaveSettings(const AutosaveSettings& settings) { autosaveSettings_ = settings; }
    boost::posix_time::time_duration getStableTime() const { return stableTime_; }
    void setStableTime(boost::posix_time::time_duration stableTime) { stableTime_ = stableTime; }
    bool getOutputTakebacks() const { return outputTakebacks_; }
    void setOutputTakebacks(bool outputTakebacks) { outputTakebacks_ = outputTakebacks; }
    bool getLastGameScansOpen() const { return lastGameScansOpen_; }
    void setLastGameScansOpen(bool lastGameScansOpen) { lastGameScansOpen_ = lastGameScansOpen; }
    bool getOutputKeysAsStableScans() const { return outputKeysAsStableScans_; }
    void setOutputKeysAsStableScans(bool outputKeysAsStableScans) {
        outputKeysAsStableScans_ = outputKeysAsStableScans;
    }
    bool getIgnoreExtraFenFields() const { return ignoreExtraFenFields_; }
    void setIgnoreExtraFenFields(bool ignoreExtraFenFields) {
        ignoreExtraFenFields_ = ignoreExtraFenFields;
    }

    // One line for the log.
    std::string toString() const;
    bool operator==(const GameDataSettings& other) const;
    // Defined through operator==, so the two can never disagree.
    bool operator!=(const GameDataSettings& other) const { return !(*this == other); }

private:
    // A default-constructed object takes each component's own defaults, while getDefault passes
    // explicitly built reconstructor, selection, stable-move and announcement settings instead.
    ReconstructorSettings reconstructorSettings_;
    SelectionSettings selectionSettings_;
    StableMoveSetting stableMoveSetting_;
    AnnouncementSettings announcementSettings_;
    AutosaveSettings autosaveSettings_;
    // 400 ms, the same stable time getDefault uses.
    boost::posix_time::time_duration stableTime_ = boost::posix_time::milliseconds(400);
    bool outputTakebacks_ = true;
    bool lastGameScansOpen_ = true;
    bool outputKeysAsStableScans_ = false;
    // False here but true in getDefault: among the five scalars, this is the only one where a
    // default-constructed object and getDefault() differ.
    bool ignoreExtraFenFields_ = false;
};

}  // namespace zanthmerlow::base
