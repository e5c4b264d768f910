#pragma once

#include <QString>
#include <memory>

#include "U_NFEColecao.h"
#include "U_TiposBasicos.h"
#include "U_TiposFiscaisDocumentos.h"

// The item groups of the NF-e document model (layout groups H to U and NA): one class per group
// and one member per element, under the element's own name. Every owned object is created with
// its owner; values start at 0, the empty text or the zero date.

// I, adi: an addition of an import declaration.
struct TAdiCollectionItem {
    int nAdicao = 0;
    int nSeqAdi = 0;  // element nSeqAdic
    QString cFabricante;
    Currency vDescDI;
};
using TAdiCollection = TColecaoNFe<TAdiCollectionItem>;

// I, DI: an import declaration.
struct TDICollectionItem {
    QString nDi;    // element nDI
    TDateTime dDi;  // element dDI
    QString xLocDesemb;
    QString UFDesemb;
    TDateTime dDesemb;
    QString cExportador;
    TAdiCollection adi;
};
using TDICollection = TColecaoNFe<TDICollectionItem>;

// J, veicProd: a new vehicle.
struct TveicProd {
    QString tpOP;  // element tpOp
    QString chassi, cCor, xCor, pot;
    QString Cilin;  // element cilin
    QString pesoL, pesoB, nSerie, tpComb, nMotor, CMT, dist, tpPint, VIN, condVeic, cMod,
        cCorDENATRAN;
    int anoMod = 0, anoFab = 0, tpVeic = 0, espVeic = 0, lota = 0, tpRest = 0;

    // The fuel's description for codes 1 to 18 ("16 - ALCOOL/GASOLINA"), else tpComb itself.
    QString CombDescricao() const;
};

// K, med: a medicine batch.
struct TmedCollectionItem {
    QString nLote;
    Currency qLote;
    Currency vPMC;
    TDateTime dFab;
    TDateTime dVal;
};
using TmedCollection = TColecaoNFe<TmedCollectionItem>;

// L, arma: a weapon.
struct TarmaCollectionItem {
    QString tpArma, nSerie, nCano, descr;
};
using TarmaCollection = TColecaoNFe<TarmaCollectionItem>;

// L1, CIDE of a fuel.
struct TCIDE {
    Currency qBCProd, vAliqProd, vCIDE;
};

// L1, ICMSComb.
struct TICMSComb {
    Currency vBCICMS, vICMS, vBCICMSST, vICMSST;
};

// L1, ICMSInter.
struct TICMSInter {
    Currency vBCICMSSTDest, vICMSSTDest;
};

// L1, ICMSCons.
struct TICMSCons {
    Currency vBCICMSSTCons, vICMSSTCons;
    QString UFcons;
};

// L1, comb: a fuel.
struct TComb {
    int cProdANP = 0;
    QString CODIF;
    QString UFcons;  // element UFCons
    Currency qTemp;
    const std::unique_ptr<TCIDE> CIDE = std::make_unique<TCIDE>();
    const std::unique_ptr<TICMSComb> ICMS = std::make_unique<TICMSComb>();
    const std::unique_ptr<TICMSInter> ICMSInter = std::make_unique<TICMSInter>();
    const std::unique_ptr<TICMSCons> ICMSCons = std::make_unique<TICMSCons>();
};

// I, prod: the product of an item.
struct TProd {
    int nItem = 0;   // the det element's nItem attribute
    int IndTot = 0;  // element indTot
    int nItemPed = 0;
    QString cProd, cEAN, xProd, NCM, CEST, EXTIPI, CFOP, uCom, cEANTrib, uTrib, xPed;
    Currency qCom, vProd, qTrib, vFrete, vSeg, vDesc, vOutro;
    double vUnCom = 0;
    double vUnTrib = 0;
    TDICollection DI;
    TmedCollection med;
    TarmaCollection arma;
    const std::unique_ptr<TveicProd> veicProd = std::make_unique<TveicProd>();
    const std::unique_ptr<TComb> comb = std::make_unique<TComb>();
};

// N: every ICMS group (ICMS00 to ICMS90, ICMSPart, ICMSST, ICMSSN101 to ICMSSN900) in one class.
struct TICMS {
    TTipoOrigemMercadoria orig = tomNacional;
    // indDeduzDeson: "1" when the relieved ICMS (vICMSDeson) is taken off the document's total,
    // "0" when it is not, empty when the element is absent (NF-e before it existed).
    QString CST, CSOSN, modBC, modBCST, UFST, motDesICMS, indDeduzDeson;
    Currency pRedBC, vBC, pICMS, vICMS, pMVAST, pRedBCST, vBCST, pICMSST, vICMSST, pBCOp, vBCSTRet,
        vICMSSTRet, pCredSN, vCredICMSSN, vBCSTDest, vICMSSTDest, vBCFCP, pFCP, vFCP, vBCFCPST,
        pFCPST, vFCPST, vBCFCPSTRet, pST, pFCPSTRet, vFCPSTRet, vICMSDeson;
};

// O: IPI with IPITrib or IPINT.
struct TIPI {
    QString clEnq, CNPJProd, cSelo, cEnq, CST;
    // The group had neither IPITrib nor IPINT: CST is the recipient's code for the operation.
    bool CSTPelaOperacao = false;
    int qSelo = 0;
    Currency vBC, qUnid, vUnid, pIPI, vIPI;
};

// P: II.
struct TII {
    Currency vBc;  // element vBC
    Currency vDespAdu, vII, vIOF;
};

// Q: PIS, all its subgroups.
struct TPIS {
    QString CST;
    Currency vBC, pPIS, vPIS, qBCProd, vAliqProd;
};

// R: PISST.
struct TPISST {
    Currency vBc;   // element vBC
    Currency pPis;  // element pPIS
    Currency qBCProd, vAliqProd, vPIS;
};

// S: COFINS, all its subgroups.
struct TCOFINS {
    QString CST;
    Currency vBC, pCOFINS, vCOFINS, vBCProd, vAliqProd, qBCProd;
};

// T: COFINSST.
struct TCOFINSST {
    Currency vBC, pCOFINS, qBCProd, vAliqProd, vCOFINS;
};

// U: ISSQN.
struct TISSQN {
    Currency vBC, vAliq, vISSQN;
    int cMunFG = 0;
    int cListServ = 0;
    QString cSitTrib;
};

// NA: ICMS of the destination state, with the sending state's share added.
struct TICMSUFDest {
    Currency vBCUFDest, pFCPUFDest, pICMSUFDest, pICMSInter, pICMSInterPart, vFCPUFDest,
        vICMSUFDest, vICMSUFRemet;
    Currency vICMSInterPartRemet;

    // The sending state's share of the interstate difference: 100 minus pICMSInterPart.
    Currency pICMSInterPartRemet() const;
};

// M: the taxes of an item.
struct TImposto {
    const std::unique_ptr<TICMS> ICMS = std::make_unique<TICMS>();
    const std::unique_ptr<TIPI> IPI = std::make_unique<TIPI>();
    const std::unique_ptr<TII> II = std::make_unique<TII>();
    const std::unique_ptr<TPIS> PIS = std::make_unique<TPIS>();
    const std::unique_ptr<TPISST> PISST = std::make_unique<TPISST>();
    const std::unique_ptr<TCOFINS> COFINS = std::make_unique<TCOFINS>();
    const std::unique_ptr<TCOFINSST> COFINSST = std::make_unique<TCOFINSST>();
    const std::unique_ptr<TISSQN> ISSQN = std::make_unique<TISSQN>();
    const std::unique_ptr<TICMSUFDest> ICMSUFDest = std::make_unique<TICMSUFDest>();
};

// H, det: an item of the document.
struct TDetCollectionItem {
    const std::unique_ptr<TProd> Prod = std::make_unique<TProd>();
    const std::unique_ptr<TImposto> Imposto = std::make_unique<TImposto>();
    QString infAdProd;
};
using TDetCollection = TColecaoNFe<TDetCollectionItem>;
