// The estimate report windows the criteria window opens.
#pragma once

#include "estimate/frmAbstractNS.h"
#include "estimate/frmAbstractTDNS.h"
#include "estimate/frmAbstractWTDNS.h"
#include "estimate/frmBriefS.h"
#include "estimate/frmBriefW.h"
