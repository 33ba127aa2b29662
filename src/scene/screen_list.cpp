#include "logic/mining.h"
#include "scene/achievement_sub_scene.h"
#include "scene/area_choose_sub_scene.h"
#include "scene/battle/replay_room.h"
#include "scene/carnival_sub_scene.h"
#include "scene/create_leader_scene.h"
#include "scene/exploring_sub_scene.h"
#include "scene/loading_scene.h"
#include "scene/login_scene.h"
#include "scene/logo_scene.h"
#include "scene/main_sub_scene.h"
#include "scene/merchant_sub_scene.h"
#include "scene/mining_sub_scene.h"
#include "scene/quarry_sub_scene.h"
#include "scene/screen_registry.h"
#include "scene/shop_sub_scene.h"
#include "scene/store_sub_scene.h"
#include "scene/world/world_scene.h"
#include "ui/bag/bag_panel.h"
#include "ui/bbs/bbs_screens.h"
#include "ui/check_in/check_in_panels.h"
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
#include "ui/mining/add_project_msgbox.h"
#include "ui/mining/mining_refresh_msgbox.h"
#include "ui/mining/mining_screens.h"
#include "ui/mining/ore_bag_panel.h"
#include "ui/quest/quest_panel.h"
#include "ui/social/social_main_panel.h"
#include "ui/social/social_msgbox.h"
#include "ui/store/store_msgbox.h"
#include "ui/vip/vip_panel.h"

namespace game {

void AddScreens(ScreenRegistry& screens) {
  screens.AddScene<CreateLeaderScene, screen::CreateLeaderScene>();
  screens.AddScene<LoadingScene, screen::LoadingScene>();
  screens.AddScene<LoginScene, screen::LoginScene>();
  screens.AddScene<LogoScene, screen::LogoScene>();
  screens.AddScene<WorldScene, screen::WorldScene>();

  screens.AddSubScene<AchievementSubScene, screen::AchievementSubScene>();
  screens.AddSubScene<AreaChooseSubScene, screen::AreaChooseSubScene>();
  screens.AddSubScene<BbsDetailSubScene, screen::BbsDetailSubScene>();
  screens.AddSubScene<BbsNewDisscussSubScene, screen::BbsNewDisscussSubScene>();
  screens.AddSubScene<BbsSubScene, screen::BbsSubScene>();
  screens.AddSubScene<CarnivalSubScene, screen::CarnivalSubScene>();
  screens.AddSubScene<ExploringSubScene, screen::ExploringSubScene>();
  screens.AddSubScene<MainSubScene, screen::MainSubScene>();
  screens.AddSubScene<MiningSubScene, screen::MiningSubScene>();
  screens.AddSubScene<QuarrySubScene, screen::QuarrySubScene>();
  screens.AddSubScene<MerchantSubScene, screen::MerchantSubScene>();
  screens.AddSubScene<QuestSubScene, screen::QuestSubScene>();
  screens.AddSubScene<ShopSubScene, screen::ShopSubScene>();
  screens.AddSubScene<SocialSubScene, screen::SocialSubScene>();
  screens.AddSubScene<StoreSubScene, screen::StoreSubScene>();
  screens.SetBattleRoom<ReplayRoom>();

  screens.AddPanel<AccountBindPanel, screen::AccountBindPanel>();
  screens.AddPanel<AlertMsgboxPanel, screen::AlertMsgboxPanel>();
  screens.AddPanel<BagPanel, screen::BagPanel>();
  screens.AddPanel<BbsReplyPanel, screen::BbsReplyPanel>();
  screens.AddPanel<BpLimitMsgbox, screen::BpLimitMsgbox>();
  screens.AddPanel<CheckInDailyPanel, screen::CheckInDailyPanel>();
  screens.AddPanel<CheckInWeeklyPanel, screen::CheckInWeeklyPanel>();
  screens.AddPanel<CommentPanel, screen::CommentPanel>();
  screens.AddPanel<ConfirmMsgbox, screen::ConfirmMsgbox>();
  screens.AddPanel<DeveloperPanel, screen::DeveloperPanel>();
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
  screens.AddPanel<AddProjectMsgbox, screen::AddProjectMsgbox>();
  screens.AddPanel<MiningRefreshMsgbox, screen::MiningRefreshMsgbox>();
  screens.AddPanel<OreBagPanel, screen::OreBagPanel>();
  screens.AddPanel<SocialMsgbox, screen::SocialMsgbox>();
  screens.AddPanel<StoreMsgbox, screen::StoreMsgbox>();
  screens.AddPanel<VipPanel, screen::VipPanel>();
}

}  // namespace game
