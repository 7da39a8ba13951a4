// The tables of a data file as the design reference lists them: name, then every column
// in table order with its type (Text with its size).
#pragma once

// Raw string with one line per table in the form "Name: column Type, column Type, ...", columns in
// table order. The types used are Long, Double, Date, Memo, YesNo and Text followed by its size,
// as in Text20, Text50, Text100 or Text255. Table names may contain spaces, as in "AB Details" or
// "PWork Segments1". Column spelling and case differ between tables, as BillNo in AB against
// billno in CB, and must be kept as written. The literal begins and ends with a newline, so
// splitting it on lines gives an empty first and last line.
inline const char* const kTablesReference = R"REF(
AB: SBID Long, BillNo Text50, Login Text50, ProjectID Text50, SectionID Long, ContractorID Text50, SBDate Date, Tot Double, DED Double, Tax Double, RT Double, Net Double, Ad Double, REM Memo, TotPre Double, DEDPre Double, TaxPre Double, RTPre Double, NetPre Double, AdPre Double, TenderID Text50, EngineerID Text50, WOID Long
AB Details: ProjectID Text50, SBID Long, SlNo Long, Dt Date, ID Long, Desc Text50, Unit Text50, Quantity Double, Rate Double, Tax Double, Amount Double
CB: CBID Long, billno Text50, login Text50, ProjectID Text50, SectionID Long, ContractorID Text50, TenderID Text50, CBDate Date, Tot Double, DED Double, Tax Double, RT Double, Net Double, Ad Double, SUR Double, Advance Double, WC Double, TDSper Double, SURper Double, WCper Double, rem Memo, TotPre Double, DEDPre Double, TaxPre Double, RTPre Double, NetPre Double, AdPre Double, SURPre Double, AdvancePre Double, WCPre Double, EngineerID Text50, WOID Long
CB Details: ProjectID Text50, TenderID Text50, CBID Long, SlNo Long, WorkID Long, QtyMes Double, QtyPre Double, Quantity Double, Rate Double, RQuantity Double, RRate Double, AmtPre Double, Amount Double
cnt: Title YesNo, PerCost YesNo, TypeDesc YesNo, Clr YesNo, Header YesNo, cat YesNo, clientinfo YesNo, WName YesNo, LH YesNo, noLines YesNo, noOuterBox YesNo, bgClr Long, lisensedTo Text255, ph1 Text255, ph2 Text255, ph3 Text255, ph4 Text255, pf1 Text255, pf2 Text255, CName Text255, address Text255, pin Text255, phone Text255, email Text255
Concretes: StructureID Long, Desc Text50, SR Double
Contractors: ContractorID Text50, CName Text50, Address Memo, City Text50, PIN Text50, Phone Text50, Fax Text50, Email Text100, Due Double, Discontinued YesNo
CRates: ContractorID Text50, WorkID Long, ItemRate Double, LRate Double
Customers: CustomerID Text50, CName Text50, Address Memo, City Text50, PIN Text50, Phone Text50, Fax Text50, Email Text100, Due Double
Engineers: EngineerID Text50, CName Text50, Address Memo, City Text50, PIN Text50, Phone Text50, Fax Text50, Email Text100, Due Double
Floorings: fType Long, Desc Text50
Frames: fType Long, Desc Text50
Labours: LabourID Long, Desc Text50, Unit Text50, Wage Double, dt Date
login: UID Text255, PWD Text255, projects YesNo, masters YesNo, purchase YesNo, reports YesNo, reprints YesNo, admin YesNo, DelData YesNo, tenders YesNo, contracts YesNo, subcontracts YesNo
Machines: MID Long, Desc Text50, Unit Text50, Rate Double
Masonries: StructureID Long, Desc Text50
Materials: MaterialID Long, Desc Text50, Unit Text50, Rate Double, Weight Double, Category Text50, SurfaceArea Double, dt Date, Discontinued YesNo, Conv Double
Metals: MaterialID Long, Desc Text50, Unit Text50, Rate Double, Weight Double, SurfaceArea Double, SecArea Double, Category Text50
Payments: ProjectID Text50, VoucherNo Long, AccountType Text50, AccountID Text50, CName Text50, Date Date, Particulars Text50, Cash Double, Cheque Double, Discount Double, Amount Double
PLabours: ProjectID Text50, LabourID Long, Wage Double, Wage1 Double, Wage2 Double, Wage3 Double
PMachines: ProjectID Text50, MID Long, Rate Double
PMaterials: ProjectID Text50, MaterialID Long, Rate Double, Conv Double, Rate1 Double, Rate2 Double, Rate3 Double
PO: POID Long, Login Text50, ProjectID Text50, SupplierID Text50, ONo Text50, PRNo Text50, PODate Date, REM Memo, Net Double, PReqID Long, PurchaseType Text20, QuoteID Long, EmployeeID Text50, InvoiceNo Text50, DCNo Text50, Cash Double, Cheque Double, Discount Double, Service Double, Balance Double
PO Details: ProjectID Text50, POID Long, SlNo Long, MaterialID Long, Description Memo, Quantity Double, UnitPrice Double, Tax Double, ReqDate Date, QtyReq Double, QtyPre Double, Spec Memo
PReq: PReqID Long, login Text50, ProjectID Text50, RNo Text50, PReqDate Date, RequiredDate Date, rem Memo, EmployeeID Text50, SupplierID Text50
PReq Details: ProjectID Text50, PReqID Long, SlNo Long, MaterialID Long, QtyEst Double, QtyPre Double, Quantity Double, ReqDate Date, QtyMes Double, Received Double
Project Ceilings: ProjectID Text50, SectionID Long, CeilID Long, CeilDesc Memo, l Double, b Double, nos Double, Area Double
Project Concretes: ProjectID Text50, SectionID Long, StructureID Long, Desc Memo, L Double, B Double, H Double, Nos Double, Volume Double, Area Double
Project Groups: PGID Text50, Name Text255, Description Text255
Project Masonries: ProjectID Text50, SectionID Long, StructureID Long, Desc Memo, l Double, b Double, h Double, nos Double, volume Double
Project Rooms: ProjectID Text50, SectionID Long, RoomID Long, RoomDesc Text50, l Double, b Double, nos Double, Area Double, h Double, skirting Double, lskirting Double, fType Long
Project Sections: ProjectID Text50, SectionID Long, CL Double, SCL Double, MWB Double, SWB Double, MFB Double, SFB Double, MBB Double, SBB Double, MEB Double, SEB Double, MWH Double, SWH Double, MFH Double, SFH Double, MBH Double, SBH Double, MEH Double, SEH Double, MPH Double, SPH Double, MWL Double, SWL Double, MFL Double, SFL Double, MBL Double, SBL Double, MEL Double, SEL Double, EP Double, PLP Double, MJn Double, SJn Double, SSJn Double, OP Double, FloorArea Double, SectionName Text50, MPL Double, SPL Double, MPB Double, SPB Double
Project SR: ProjectID Text50, SectionID Long, StructureID Long, Desc Text50, SR Double
Project Structures: ProjectID Text50, SectionID Long, StructureID Long, StructureDesc Text50, l Double, b Double, h Double, nos Double, Area Double, volume Double, fl Double, fb Double, fh Double, fType Long, sType Long
Project TWalls: ProjectID Text50, SectionID Long, ID Long, Desc Memo, l Double, h Double, nos Double, Area Double, fType Long
Project Types: TypeID Text50, TypeName Text255
Project Works: ProjectID Text50, SectionID Long, WorkID Long, SlNo Long, WorkDescription Memo, DDesc Memo, BDesc Memo, Quantity Double, MarketRate Double, CustomerRate Double, PWDRate Double, ConfRate Double, LRate Double, MLRate Double, MRate Double, ERate Double, OERate Double, CP Double, MacPer Double, Mac Double, ContPer Double, Cont Double, WatPer Double, Wat Double, OHPer Double, OH Double, TEFRate Double, OESpec Text50
Project Works1: ProjectID Text50, SectionID Long, WorkID Long, SlNo Long, WorkDescription Memo, DDesc Memo, BDesc Memo, Quantity Double, MarketRate Double, CustomerRate Double, PWDRate Double, ConfRate Double, LRate Double, MDate Date, MLRate Double, MRate Double, ContractorID Text50, EngineerID Text50, ERate Double, OERate Double, CP Double, MacPer Double, Mac Double, ContPer Double, Cont Double, WatPer Double, Wat Double, OHPer Double, OH Double, TEFRate Double, OESpec Text50
Project Works2: ProjectID Text50, SectionID Long, WorkID Long, SlNo Long, WorkDescription Memo, DDesc Memo, BDesc Memo, Quantity Double, MarketRate Double, CustomerRate Double, PWDRate Double, ConfRate Double, LRate Double, MDate Date, MLRate Double, MRate Double, ContractorID Text50, EngineerID Text50, ERate Double, OERate Double, CP Double, MacPer Double, Mac Double, ContPer Double, Cont Double, WatPer Double, Wat Double, OHPer Double, OH Double, TEFRate Double, OESpec Text50
Projects: ProjectID Text50, ProjectName Memo, CustomerID Text50, TypeID Text50, SyNo Text100, Location Text50, Village Text50, Thaluk Text50, District Text50, Electrification Double, Plumping Double, Unforseen Double, doe Date, PGID Text50, Plinth Double, BuiltupArea Double, Floors Long, EngineerID Text50, SubTitle Memo, FN1 Memo, FN2 Memo, FN3 Memo, FN4 Memo, FN5 Memo, dom Date, Porch Double, Carpet Double, AN1 Double, AN2 Double, AN3 Double, AN4 Double, AN5 Double
PSA: ProjectID Text50, SectionID Long, StructureID Long, Desc Memo, ID Long, MaterialID Long, Description Text50, Nos Double, L Double, Qty Double
PSB: ProjectID Text50, SectionID Long, StructureID Long, Desc Memo, ID Long, MaterialID Long, Description Text50, Nos Double, L Double, B Double, Qty Double
PSC: ProjectID Text50, SectionID Long, StructureID Long, Desc Memo, ID Long, MaterialID Long, Description Text50, Nos Double, Qty Double
PSCL: ProjectID Text50, SectionID Long, ID Long, IntoIn Double, nos Double
PSSCL: ProjectID Text50, SectionID Long, ID Long, IntoIn Double, nos Double
PTenders: ProjectID Text50, TenderID Text50, TName Text50, TDate Date, ContractorID Text50, woDate Date
PTItems: ProjectID Text50, TenderID Text50, WorkID Long, SectionID Long, ItemRate Double, QuoteRate Double
PTRates: ProjectID Text50, TenderID Text50, ContractorID Text50, WorkID Long, SectionID Long, itemRate Double, quoterate Double, chk YesNo, RateInWords Memo
Purchase: PurchaseID Long, ProjectID Text50, MRNo Text50, POID Text50, PReqID Long, SupplierID Text50, EmployeeID Text50, PurchaseDate Date, InvoiceNo Text50, DCNo Text50, Discount Double, Service Double, Net Double, Cash Double, Cheque Double, Balance Double, PurchaseType Text20, REM Memo, Login Text50
Purchase Details: PurchaseID Long, SlNo Long, MaterialID Long, UnitPrice Double, Quantity Double, QtyPre Double, QtyReq Double, Spec Memo, Description Memo, Tax Double, ProjectID Text50
PWork Segments: ProjectID Text50, SectionID Long, WorkID Long, SegmentID Long, SegmentDesc Memo, L Text50, B Text50, H Text50, Nos Text50, Quantity Text50, Remarks Memo
PWork Segments1: ProjectID Text50, SectionID Long, WorkID Long, SegmentID Long, SegmentDesc Memo, L Text50, B Text50, H Text50, Nos Text50, Quantity Text50, MDate1 Date, Remarks Memo
PWork Segments2: ProjectID Text50, SectionID Long, WorkID Long, ContractorID Text50, SegmentID Long, MDate1 Date, SegmentDesc Memo, L Text50, B Text50, H Text50, Nos Text50, Quantity Text50, EngineerID Text50, Remarks Memo
PWork Types: ProjectID Text50, SectionID Long, TypeID Long
PWork Types1: ProjectID Text50, SectionID Long, TypeID Long
PWork Types2: ProjectID Text50, SectionID Long, TypeID Long
PWorks2C: ProjectID Text50, SectionID Long, WorkID Long, ContractorID Text50, Quantity Double, ConfRate Double, LRate Double, EngineerID Text50, QtyBilled Double, AmtBilled Double
Rates: Rate1 Double, Rate2 Double, Rate3 Double, Rate4 Double
SB: SBID Long, billno Text50, login Text50, ProjectID Text50, SectionID Long, ContractorID Text50, SBDate Date, Tot Double, DED Double, Tax Double, RT Double, Net Double, Ad Double, SUR Double, Advance Double, WC Double, TDSper Double, SURper Double, WCper Double, rem Memo, TotPre Double, DEDPre Double, TaxPre Double, RTPre Double, NetPre Double, AdPre Double, SURPre Double, AdvancePre Double, WCPre Double, TenderID Text50, EngineerID Text50, WOID Long
SB Details: ProjectID Text50, SBID Long, SlNo Long, WorkID Long, QtyMes Double, QtyPre Double, Quantity Double, Rate Double, RQuantity Double, RRate Double, AmtPre Double, Amount Double
Sections: SectionID Long, SectionName Text50, Margin Double, LMargin Double
Shutters: sType Long, Desc Text50, mf Double
SRates: SupplierID Text50, MaterialID Long, Rate Double, Tax Double
Structures: StructureID Long, StructureName Text50, L Double, H Double, Area Double, fl Double, fb Double, fh Double
Suppliers: SupplierID Text50, CName Text50, Address Memo, City Text50, PIN Text50, Phone Text50, Fax Text50, Email Text100, Due Double, Discontinued YesNo
TP Works: ProjectID Text50, WorkID Long, SlNo Long, WorkDescription Memo
TP Works1: ProjectID Text50, WorkID Long, SlNo Long, WorkDescription Memo
TP Works2: ProjectID Text50, WorkID Long, SlNo Long, WorkDescription Memo
TPWork Types: ProjectID Text50, TypeID Long
TPWork Types1: ProjectID Text50, TypeID Long
TPWork Types2: ProjectID Text50, TypeID Long
TrussMat1: WorkID Long, ID Long, MaterialID Long, Description Memo, nos Double, l Double, qty Double, UWt Double, Wt Double
TrussMat2: WorkID Long, ID Long, MaterialID Long, Description Memo, nos Double, l Double, b Double, qty Double, UWt Double, Wt Double
TrussMat3: WorkID Long, ID Long, MaterialID Long, Description Memo, nos Double, qty Double, UWt Double, Wt Double
WCats: CatID Long, CatName Text50, Description Memo, SchNo Text50
WLabours: WorkID Long, LabourID Long, ULperUW Double
WLabours0: ProjectID Text50, SectionID Long, WorkID Long, LabourID Long, ULperUW Double
WLabours1: ProjectID Text50, SectionID Long, WorkID Long, LabourID Long, CDate Date, ULperUW Double, Wage Double
WMachines: WorkID Long, MID Long, UeperUW Double
WMachines0: ProjectID Text50, SectionID Long, WorkID Long, MID Long, UeperUW Double
WMachines1: ProjectID Text50, SectionID Long, WorkID Long, MID Long, CDate Date, UeperUW Double, Rate Double
WMaterials: WorkID Long, MaterialID Long, UMperUW Double
WMaterials0: ProjectID Text50, SectionID Long, WorkID Long, MaterialID Long, UMperUW Double
WMaterials1: ProjectID Text50, SectionID Long, WorkID Long, MaterialID Long, CDate Date, UMperUW Double, Rate Double
Work Types: TypeID Long, TypeName Text50, Description Memo, CatID Long, SchNo Text50
Works: WorkID Long, WorkName Text50, WorkDescription Memo, BDesc Memo, Unit Text50, Measurement Text50, TypeID Long, MarketRate Double, CustomerRate Double, PWDRate Double, ConfRate Double, MRate Double, LRate Double, ERate Double, OERate Double, OESpec Text50, MacPer Double, Mac Double, ContPer Double, Cont Double, WatPer Double, Wat Double, OHPer Double, OH Double, MLRate Double, TEFRate Double, Discontinued YesNo, CP Double, SchNo Text50
)REF";
