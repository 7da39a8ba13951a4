// The estimate report windows the criteria window opens.
#pragma once

#include "estimate/frmAbstract.h"
#include "estimate/frmAbstractNS.h"
#include "estimate/frmAbstractTD.h"
#include "estimate/frmAbstractTDNS.h"
#include "estimate/frmAbstractW.h"
#include "estimate/frmAbstractWNS.h"
#include "estimate/frmAbstractWTD.h"
#include "estimate/frmAbstractWTDNS.h"
#include "estimate/frmBrief.h"
#include "estimate/frmBriefS.h"
#include "estimate/frmBriefW.h"
