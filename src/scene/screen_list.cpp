/*
 * Fills a ScreenRegistry with makers for scenes, sub-scenes and panels. Each entry pairs the class
 * that does the work with the argument struct whose kName becomes its key, so requests find a
 * screen by that name and not by its class. SceneManager calls AddScreens in its constructor, and
 * no screen is built until it is asked for.
 */
#include "scene/area_choose_sub_scene.h"
#include "scene/battle/replay_room.h"
#include "scene/create_leader_scene.h"
#include "scene/exploring_sub_scene.h"
#include "scene/loading_scene.h"
#include "scene/login_scene.h"
#include "scene/logo_scene.h"
#include "scene/main_sub_scene.h"
#include "scene/novice/novice_sub_scene.h"
#include "scene/screen_registry.h"
#include "scene/world/world_scene.h"
#include "ui/bbs/bbs_screens.h"
#include "ui/common/alert_msgbox_panel.h"
#include "ui/common/confirm_msgbox.h"
#include "ui/common/global_floating_panel.h"
#include "ui/common/reward_panel.h"
#include "ui/exploring/area_choose_panel.h"
#include "ui/exploring/event_panel.h"
#include "ui/exploring/loot_preview_panel.h"
#include "ui/exploring/loot_result_panel.h"
#include "ui/home/account_bind_panel.h"
#include "ui/home/developer_panel.h"
#include "ui/home/language_select.h"
#include "ui/home/notice_panel.h"
#include "ui/home/setting_panel.h"
#include "ui/mail/mail_panel.h"
#include "ui/mail/new_mail_panel.h"
#include "ui/quest/quest_panel.h"
#include "ui/social/social_main_panel.h"
#include "ui/social/social_msgbox.h"

namespace game {

// A name added twice within one kind keeps the later entry, since the registry assigns into its
// maps. A missing scene makes SceneManager throw, while a missing sub-scene or panel is logged by
// ScreenShelf and answers null.
void AddScreens(ScreenRegistry& screens) {
  screens.AddScene<CreateLeaderScene, screen::CreateLeaderScene>();
  screens.AddScene<LoadingScene, screen::LoadingScene>();
  screens.AddScene<LoginScene, screen::LoginScene>();
  screens.AddScene<LogoScene, screen::LogoScene>();
  screens.AddScene<WorldScene, screen::WorldScene>();

  // Unlike scenes, which are built anew for every request, these are built once per shelf and
  // shown again and again. Their argument structs must also work when default-constructed, as the
  // way back may use them so.
  screens.AddSubScene<AreaChooseSubScene, screen::AreaChooseSubScene>();
  screens.AddSubScene<BbsDetailSubScene, screen::BbsDetailSubScene>();
  screens.AddSubScene<BbsNewDisscussSubScene, screen::BbsNewDisscussSubScene>();
  screens.AddSubScene<BbsSubScene, screen::BbsSubScene>();
  screens.AddSubScene<ExploringSubScene, screen::ExploringSubScene>();
  screens.AddSubScene<MainSubScene, screen::MainSubScene>();
  screens.AddSubScene<QuestSubScene, screen::QuestSubScene>();
  screens.AddSubScene<SocialSubScene, screen::SocialSubScene>();
  // These two have no name to be asked by. The registry keeps one maker for each, and a second
  // call would replace the first.
  screens.SetBattleRoom<ReplayRoom>();
  screens.SetNovice<NoviceSubScene>();

  // Panels have a map of their own, so their names cannot clash with those of sub-scenes.
  screens.AddPanel<AccountBindPanel, screen::AccountBindPanel>();
  screens.AddPanel<AlertMsgboxPanel, screen::AlertMsgboxPanel>();
  screens.AddPanel<BbsReplyPanel, screen::BbsReplyPanel>();
  screens.AddPanel<BpLimitMsgbox, screen::BpLimitMsgbox>();
  screens.AddPanel<CommentPanel, screen::CommentPanel>();
  screens.AddPanel<DeveloperPanel, screen::DeveloperPanel>();
  screens.AddPanel<ConfirmMsgbox, screen::ConfirmMsgbox>();
  screens.AddPanel<EventPanel, screen::EventPanel>();
  screens.AddPanel<GlobalFloatingPanel, screen::GlobalFloatingPanel>();
  screens.AddPanel<LanguageSelect, screen::LanguageSelect>();
  screens.AddPanel<LootPreviewPanel, screen::LootPreviewPanel>();
  screens.AddPanel<LootResultPanel, screen::LootResultPanel>();
  screens.AddPanel<MailPanel, screen::MailPanel>();
  screens.AddPanel<NewMailPanel, screen::NewMailPanel>();
  screens.AddPanel<NoticePanel, screen::NoticePanel>();
  screens.AddPanel<ReadingMailPanel, screen::ReadingMailPanel>();
  screens.AddPanel<RewardPanel, screen::RewardPanel>();
  screens.AddPanel<SettingPanel, screen::SettingPanel>();
  screens.AddPanel<SocialMsgbox, screen::SocialMsgbox>();
}

}  // namespace game
