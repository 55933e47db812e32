#include "social/leaderboard_challenge/model/leaderboard_challenge_domain_controller.h"
