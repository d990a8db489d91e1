/* The whole interface of the host library, StratovaCore64. Start with errors.h, which tells what all calls share. */
#ifndef STRATOVA_STRATOVA_H
#define STRATOVA_STRATOVA_H

#include "stratova/archive.h"
#include "stratova/calibration.h"
#include "stratova/commands.h"
#include "stratova/console.h"
#include "stratova/controller_memory.h"
#include "stratova/data_collection.h"
#include "stratova/debugging.h"
#include "stratova/drive_info.h"
#include "stratova/errors.h"
#include "stratova/firmware.h"
#include "stratova/inter_drive.h"
#include "stratova/machine_profile.h"
#include "stratova/network.h"
#include "stratova/parameter_files.h"
#include "stratova/parameters.h"
#include "stratova/program_io.h"
#include "stratova/programs.h"
#include "stratova/tasks.h"
#include "stratova/utilities.h"

#endif
