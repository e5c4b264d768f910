#pragma once

#include <QString>
#include <memory>

#include "U_NFEColecao.h"
#include "U_NFEItem.h"
#include "U_TiposBasicos.h"
#include "U_TiposFiscaisDocumentos.h"

// The NF-e document model: one NF-e in memory as a tree that mirrors the published NF-e layout
// (2.00 with the additions of 3.10 and 4.00 the system uses). Each class stands for a group of
// the layout and each member for an element of that group, under the element's own name; one
// CNPJCPF member stands for the CNPJ/CPF choice. The model only holds values: the NF-e reading
// fills it and the storage reads it.

// A, attributes of infNFe.
class TInfNFe {
  public:
    QString ID;  // the access key

    // The stored version when it is greater than 0, otherwise 2.
    double Versao() const { return FVersao > 0 ? FVersao : 2; }
    void SetVersao(double Valor) { FVersao = Valor; }
    // "2.00" without a stored version, otherwise the attribute text versao="4.00".
    QString VersaoStr() const;

  private:
    double FVersao = 0;
};

// BA, refNF.
struct TRefNF {
    int cUF = 0;
    int modelo = 0;  // element mod
    int serie = 0;
    int nNF = 0;
    QString AAMM, CNPJ;
};

// BA, refNFP.
struct TRefNFP {
    int cUF = 0, serie = 0, nNF = 0;
    QString AAMM;
    QString CNPJCPF;  // element CNPJ or CPF
    QString IE;
    QString modelo;  // element mod
};

// BA, refECF.
struct TRefECF {
    QString nECF, nCOO;
};

// BA, NFref: a referenced document.
struct TNFrefCollectionItem {
    QString refNFe, refCTe, modelo;
    const std::unique_ptr<TRefNF> RefNF = std::make_unique<TRefNF>();
    const std::unique_ptr<TRefNFP> RefNFP = std::make_unique<TRefNFP>();
    const std::unique_ptr<TRefECF> RefECF = std::make_unique<TRefECF>();
};
using TNFrefCollection = TColecaoNFe<TNFrefCollectionItem>;

// B, ide.
struct TIde {
    int cUF = 0, cNF = 0, indPag = 0;
    int modelo = 0;  // element mod
    int serie = 0, nNF = 0, tpNF = 0, cMunFG = 0, tpImp = 0, cDV = 0, finNFe = 0;
    QString natOp, verProc, xJust, tpEmis;
    TDateTime dhEmi, dSaiEnt, hSaiEnt, dhCont;
    TNFrefCollection NFref;
};

// C enderEmit and E enderDest: an address.
struct TEndereco {
    QString xLgr, nro, xCpl, xBairro, xMun, UF, xPais, fone;
    int cMun = 0, CEP = 0, cPais = 0;
};
using TenderEmit = TEndereco;
using TenderDest = TEndereco;

// C, emit.
struct TEmit {
    QString CNPJCPF, xNome, xFant, IE, IEST, IM, CNAE;
    int CRT = 0;
    const std::unique_ptr<TenderEmit> EnderEmit = std::make_unique<TenderEmit>();
};

// D, avulsa.
struct TAvulsa {
    QString CNPJ, xOrgao, matr, xAgente, fone, UF, nDAR, repEmi;
    TDateTime dhEmi;  // element dEmi
    TDateTime dPag;
    Currency vDAR;
};

// E, dest.
struct TDest {
    // CNPJ, CPF or, for a foreign buyer, 14 characters built from idEstrangeiro and "ESTR".
    QString CNPJCPF;
    QString xNome, IE, ISUF;
    QString Email;  // element email
    const std::unique_ptr<TenderDest> EnderDest = std::make_unique<TenderDest>();
};

// F retirada and G entrega: a place.
struct TLocal {
    QString CNPJCPF, xLgr, nro, xCpl, xBairro, xMun, UF;
    int cMun = 0;
};
using TRetirada = TLocal;
using TEntrega = TLocal;

// W, ICMSTot.
struct TICMSTot {
    Currency vBC, vICMS, vBCST, vST, vProd, vFrete, vSeg, vDesc, vII, vIPI, vPIS, vCOFINS, vOutro,
        vNF, vFCP, vFCPST, vFCPSTRet, vIPIDevol;
};

// W, ISSQNtot.
struct TISSQNtot {
    Currency vServ, vBC, vISS, vPIS, vCOFINS;
};

// W, retTrib.
struct TretTrib {
    Currency vRetPIS, vRetCOFINS, vRetCSLL, vBCIRRF, vIRRF, vBCRetPrev, vRetPrev;
};

// W, total.
struct TTotal {
    const std::unique_ptr<TICMSTot> ICMSTot = std::make_unique<TICMSTot>();
    const std::unique_ptr<TISSQNtot> ISSQNtot = std::make_unique<TISSQNtot>();
    const std::unique_ptr<TretTrib> retTrib = std::make_unique<TretTrib>();
};

// X, transporta.
struct TTransporta {
    QString CNPJCPF, xNome, IE, xEnder, xMun, UF;
};

// X, retTransp.
struct TretTransp {
    Currency vServ, vBCRet, pICMSRet, vICMSRet;
    QString CFOP;
    int cMunFG = 0;
};

// X, veicTransp and reboque.
struct TveicTransp {
    QString placa, UF, RNTC;
};
using TreboqueCollectionItem = TveicTransp;
using TreboqueCollection = TColecaoNFe<TreboqueCollectionItem>;

// X, lacres.
struct TLacresCollectionItem {
    QString nLacre;
};
using TLacresCollection = TColecaoNFe<TLacresCollectionItem>;

// X, vol.
struct TVolCollectionItem {
    int qVol = 0;
    QString esp, marca, nVol;
    Currency pesoL, pesoB;
    TLacresCollection Lacres;
};
using TVolCollection = TColecaoNFe<TVolCollectionItem>;

// X, transp. modFrete holds the element's number unchanged: 0, 1 and 2 fall on the first three
// values of the enumeration; other numbers (9, no freight) stay numbers.
struct TTransp {
    TTipoIndicaTipoFrete modFrete = titfPorContaTerceiros;
    QString vagao, balsa;
    const std::unique_ptr<TTransporta> Transporta = std::make_unique<TTransporta>();
    const std::unique_ptr<TretTransp> retTransp = std::make_unique<TretTransp>();
    const std::unique_ptr<TveicTransp> veicTransp = std::make_unique<TveicTransp>();
    TVolCollection Vol;
    TreboqueCollection Reboque;
};

// Y, fat.
struct TFat {
    QString nFat;
    Currency vOrig, vDesc, vLiq;
};

// Y, dup.
struct TDupCollectionItem {
    QString nDup;
    TDateTime dVenc;
    Currency vDup;
};
using TDupCollection = TColecaoNFe<TDupCollectionItem>;

// Y, cobr.
struct TCobr {
    const std::unique_ptr<TFat> Fat = std::make_unique<TFat>();
    TDupCollection Dup;
};

// Z, obsCont and obsFisco.
struct TObservacao {
    QString xCampo;  // the attribute
    QString xTexto;
};
using TobsContCollectionItem = TObservacao;
using TobsFiscoCollectionItem = TObservacao;
using TobsContCollection = TColecaoNFe<TobsContCollectionItem>;
using TobsFiscoCollection = TColecaoNFe<TobsFiscoCollectionItem>;

// Z, procRef.
struct TprocRefCollectionItem {
    QString nProc;
    int indProc = 0;
};
using TprocRefCollection = TColecaoNFe<TprocRefCollectionItem>;

// Z, infAdic.
struct TInfAdic {
    QString infAdFisco, infCpl;
    TobsContCollection obsCont;
    TobsFiscoCollection obsFisco;
    TprocRefCollection procRef;
};

// ZA, exporta (the layout 2.00 and 3.10 names).
struct TExporta {
    QString UFembarq;  // element UFEmbarq
    QString xLocEmbarq;
};

// ZB, compra.
struct TCompra {
    QString xNEmp, xPed, xCont;
};

// ZC, forDia.
struct TForDiaCollectionItem {
    int dia = 0;  // the attribute
    Currency qtde;
};
using TForDiaCollection = TColecaoNFe<TForDiaCollectionItem>;

// ZC, deduc.
struct TDeducCollectionItem {
    QString xDed;
    Currency vDed;
};
using TDeducCollection = TColecaoNFe<TDeducCollectionItem>;

// ZC, cana.
struct TCana {
    QString safra, ref;
    double qTotMes = 0, qTotAnt = 0, qTotGer = 0;
    Currency vFor, vTotDed, vLiqFor;
    TForDiaCollection fordia;  // element forDia
    TDeducCollection deduc;
};

// The document. A new one has both addresses in "BRASIL" (1058) with number "SEM NUMERO" and the
// emitter's CRT 3.
class TNFe {
  public:
    TNFe();
    TNFe(const TNFe&) = delete;
    TNFe& operator=(const TNFe&) = delete;

    const std::unique_ptr<TInfNFe> infNFe = std::make_unique<TInfNFe>();
    const std::unique_ptr<TIde> Ide = std::make_unique<TIde>();
    const std::unique_ptr<TEmit> Emit = std::make_unique<TEmit>();
    const std::unique_ptr<TAvulsa> Avulsa = std::make_unique<TAvulsa>();
    const std::unique_ptr<TDest> Dest = std::make_unique<TDest>();
    const std::unique_ptr<TRetirada> Retirada = std::make_unique<TRetirada>();
    const std::unique_ptr<TEntrega> Entrega = std::make_unique<TEntrega>();
    TDetCollection Det;
    const std::unique_ptr<TTotal> Total = std::make_unique<TTotal>();
    const std::unique_ptr<TTransp> Transp = std::make_unique<TTransp>();
    const std::unique_ptr<TCobr> Cobr = std::make_unique<TCobr>();
    const std::unique_ptr<TInfAdic> InfAdic = std::make_unique<TInfAdic>();
    const std::unique_ptr<TExporta> exporta = std::make_unique<TExporta>();
    const std::unique_ptr<TCompra> compra = std::make_unique<TCompra>();
    const std::unique_ptr<TCana> cana = std::make_unique<TCana>();
};
