#pragma once

#include <array>
#include <memory>
#include <optional>

#include "ui/panel.h"

namespace game {

struct ProjectInfo;

// The quarry: five slots of timed projects, which the server runs one after another, with the digs, TNT and depth
// that pay for them. A free slot starts a project, a locked one is bought, the first finished one is claimed, and a
// slot held down explains its project.
class QuarryPanel : public Panel {
 public:
  explicit QuarryPanel(const ScreenContext& context);
  ~QuarryPanel() override;

  void Init() override;
  void Show();
  void Update(double elapsed) override;
  void UpdateProjectList();

 private:
  // One slot: locked, empty, waiting behind another project, running, or finished.
  class ProjectSubPanel {
   public:
    ProjectSubPanel(const ScreenContext& context, engine::Node& root) : context_(context), root_(root) {}

    void Load(const ProjectInfo& project);
    void Clear(bool is_lock);
    void UpdateTime(double elapsed);

    engine::Node& root() const { return root_; }
    std::optional<int> project_id() const { return project_id_; }
    double remain_time() const { return remain_time_; }

   private:
    void ShowGroup(const char* group);
    void SetRunning();
    void SetFinished();

    const ScreenContext& context_;
    engine::Node& root_;
    std::optional<int> project_id_;
    double need_time_ = 0;
    double remain_time_ = 0;
    bool is_waiting_ = false;
  };

  void ShowCounts();
  void ShowExplain(int project_id, const engine::Node& slot);
  void RegisterSlot(ProjectSubPanel& slot);
  void RegisterEvents();

  std::vector<std::unique_ptr<ProjectSubPanel>> slots_;
};

}  // namespace game
