/*
 * Copies an electronic invoice (NF-e) from its XML into the document objects. LerGrupos runs the
 * group methods in turn; each selects an element with Extrai, and the short typed helpers then
 * read fields from whichever element was selected last. That selection is shared state, so a
 * group's own fields have to be read before a nested group is selected. Each level is searched
 * inside the group held one level up, and repeated elements are walked by raising the item number
 * until nothing is found. A missing optional group leaves its object as it was, while a missing
 * required number raises EConversaoXml.
 */
#include "U_LeituraNFe.h"

#include "U_Formatacao.h"
#include "U_TextoXml.h"
#include "U_ValorXml.h"

using TextoXml::Aparar;
using TextoXml::SomenteDigitos;

namespace {

// Wraps the tag without copying it, so the characters must outlive the call; the string literals
// used here do. It also picks the QLatin1String overloads of the field readers.
QLatin1String S(const char* Tag) {
    return QLatin1String(Tag);
}

// A text that must hold an integer; an empty text or one that is not a number raises.
int TextoInteiro(const QString& Texto) {
    bool ok = false;
    // Base 10 is explicit, so "010" gives 10 and not an octal value. An empty text, "12a" or a
    // number beyond the range of int clears ok.
    const int v = Texto.toInt(&ok, 10);
    if (!ok)
        throw EConversaoXml(QStringLiteral("'%1' não é um valor inteiro válido.").arg(Texto));
    return v;
}

}  // namespace

// Takes the digits alone: an absent element gives 0, and leading zeros and punctuation are lost.
// Codes whose zeros matter are read as text instead.
int TLeituraNFe::Int(const char* Tag) {
    return L.CampoInteiro(S(Tag));
}

QString TLeituraNFe::Txt(const char* Tag) {
    return L.CampoTexto(S(Tag));
}

QString TLeituraNFe::Raw(const char* Tag) {
    return L.CampoFixo(S(Tag));
}

// An absent element gives 0, so the caller cannot tell it from a written zero. Use CurExigido
// where that difference matters.
Currency TLeituraNFe::Cur(const char* Tag) {
    return Currency::FromDouble(L.CampoNumero(S(Tag)));
}

// Keeps the number as a double, for values that should not pass through Currency.
double TLeituraNFe::Dbl(const char* Tag) {
    return L.CampoNumero(S(Tag));
}

// Unlike Cur, raises EConversaoXml when the element is absent. The required reader takes only a
// QString, hence the explicit conversion of the tag.
Currency TLeituraNFe::CurExigido(const char* Tag) {
    return Currency::FromDouble(L.CampoNumeroExigido(QString(S(Tag))));
}

double TLeituraNFe::DblExigido(const char* Tag) {
    return L.CampoNumeroExigido(QString(S(Tag)));
}

// Only year, month and day are taken, from fixed positions: 2024-03-05T10:20:00-03:00 gives 5
// March 2024, without hour or zone. An absent element gives the zero date.
TDateTime TLeituraNFe::Data(const char* Tag) {
    return L.CampoData(S(Tag));
}

// Reads the text first and leaves the conversion to ValorXml, so the digit-picking of Int does not
// apply here; the tag name goes along with the value.
int TLeituraNFe::TxtInt(const char* Tag) {
    return ValorXml::InteiroCurto(QLatin1String(Tag), Txt(Tag));
}

// Normalises a code through int: "04" becomes "4", and an absent element becomes "0", not an empty
// text.
QString TLeituraNFe::IntTxt(const char* Tag) {
    return QString::number(Int(Tag));
}

// On success the element becomes both the current group and the parent for searches at Nivel + 1.
// On failure the current group is empty, but the level keeps its earlier element, so the result
// must be tested before fields are read.
bool TLeituraNFe::Extrai(int Nivel, const char* Tag, int Item) {
    return L.Achar(Nivel, S(Tag), Item);
}

// LerIde has to run before LerItens, because the IPI code of an item may be derived from the
// operation type stored in Ide. The methods start again at level 1, so none depends on the group
// the previous one left selected.
void TLeituraNFe::LerGrupos() {
    LerIde();
    LerEmit();
    LerAvulsa();
    LerDest();
    LerLocal("retirada", *N.Retirada);
    LerLocal("entrega", *N.Entrega);
    LerItens();
    LerTotal();
    LerTransp();
    LerCobr();
    LerInfAdic();
    LerOutros();
}

// The fields are looked up at any depth inside ide, first match in document order. A field missing
// from ide itself can therefore be answered by an element of the same name inside an NFref.
void TLeituraNFe::LerIde() {
    if (!Extrai(1, "ide"))
        return;
    TIde& ide = *N.Ide;
    ide.verProc = Txt("verProc");
    ide.cUF = Int("cUF");
    ide.cNF = Int("cNF");
    ide.natOp = Txt("natOp");
    ide.modelo = Int("mod");
    ide.serie = Int("serie");
    ide.nNF = Int("nNF");
    // Layout 2.00's dEmi, dSaiEnt and hSaiEnt are not read.
    ide.dhEmi = Data("dhEmi");
    // The field receives the date part of dhSaiEnt; the departure time is not kept.
    ide.dSaiEnt = Data("dhSaiEnt");
    ide.tpNF = TxtInt("tpNF");
    ide.cMunFG = Int("cMunFG");
    ide.tpImp = TxtInt("tpImp");
    ide.tpEmis = Txt("tpEmis");
    ide.cDV = Int("cDV");
    ide.dhCont = Data("dhCont");
    ide.xJust = Txt("xJust");
    ide.finNFe = Int("finNFe");

    // Each value of a referenced document is the first element of its name in the NFref group.
    Extrai(1, "ide");
    // Level 1 stays on ide while level 2 moves from one NFref to the next, so references keep
    // their document order.
    for (int k = 1; Extrai(2, "NFref", k); ++k) {
        TNFrefCollectionItem& ref = *ide.NFref.Add();
        ref.refNFe = Raw("refNFe");
        // Existe tests for the element without selecting it, so the reads below still search the
        // whole NFref. Without the test, a different kind of reference would fill RefNF with its
        // own cUF, serie or nNF.
        if (L.Existe(S("refNF"))) {
            ref.RefNF->cUF = Int("cUF");
            // Kept as text because a leading zero counts: "0901" read with Int would become 901.
            ref.RefNF->AAMM = Raw("AAMM");
            ref.RefNF->CNPJ = Raw("CNPJ");
            ref.RefNF->modelo = Int("mod");
            ref.RefNF->serie = Int("serie");
            ref.RefNF->nNF = Int("nNF");
        }
        if (L.Existe(S("refNFP"))) {
            ref.RefNFP->cUF = Int("cUF");
            ref.RefNFP->AAMM = Raw("AAMM");
            ref.RefNFP->CNPJCPF = L.CampoCNPJCPF();
            ref.RefNFP->IE = Raw("IE");
            // The model is text in this object, but goes through int: "04" is stored as "4".
            ref.RefNFP->modelo = IntTxt("mod");
            ref.RefNFP->serie = Int("serie");
            ref.RefNFP->nNF = Int("nNF");
        }
        ref.refCTe = Raw("refCTe");
        // No Existe test is needed here: when the reference is of another kind, both texts simply
        // come back empty.
        ref.RefECF->nECF = Txt("nECF");
        ref.RefECF->nCOO = Txt("nCOO");
    }
}

// Reads from the current group, so the caller must have selected the address element first. It
// serves both the issuer's and the recipient's address.
void TLeituraNFe::LerEndereco(TEndereco& E) {
    E.xLgr = Txt("xLgr");
    E.nro = Txt("nro");
    E.xCpl = Txt("xCpl");
    E.xBairro = Txt("xBairro");
    E.cMun = Int("cMun");
    E.xMun = Txt("xMun");
    E.UF = Txt("UF");
    // Stored as a number, so a leading zero disappears: "01310100" becomes 1310100. Code that
    // prints it has to pad it back to eight digits.
    E.CEP = Int("CEP");
    E.cPais = Int("cPais");
    E.xPais = Txt("xPais");
    E.fone = Txt("fone");
}

void TLeituraNFe::LerEmit() {
    if (!Extrai(1, "emit"))
        return;
    TEmit& emitente = *N.Emit;
    emitente.CNPJCPF = L.CampoCNPJCPF();
    emitente.xNome = Txt("xNome");
    emitente.xFant = Txt("xFant");
    emitente.IE = Txt("IE");
    emitente.IEST = Txt("IEST");
    emitente.IM = Txt("IM");
    emitente.CNAE = Txt("CNAE");
    emitente.CRT = Int("CRT");
    Extrai(1, "emit");
    // The address is a group of its own at level 2; when it is absent, EnderEmit is left
    // untouched.
    if (Extrai(2, "enderEmit"))
        LerEndereco(*emitente.EnderEmit);
}

void TLeituraNFe::LerAvulsa() {
    if (!Extrai(1, "avulsa"))
        return;
    TAvulsa& a = *N.Avulsa;
    a.CNPJ = Txt("CNPJ");
    a.xOrgao = Txt("xOrgao");
    a.matr = Txt("matr");
    a.xAgente = Txt("xAgente");
    a.fone = Txt("fone");
    a.UF = Txt("UF");
    a.nDAR = Txt("nDAR");
    // The source element is dEmi, a date, although the field name begins with dh.
    a.dhEmi = Data("dEmi");
    a.vDAR = Cur("vDAR");
    a.repEmi = Txt("repEmi");
    a.dPag = Data("dPag");
}

void TLeituraNFe::LerDest() {
    if (!Extrai(1, "dest"))
        return;
    TDest& dest = *N.Dest;
    dest.CNPJCPF = L.CampoCNPJCPF();
    // CampoCNPJCPF has already tried both elements, so a blank result means that neither CNPJ nor
    // CPF identifies the recipient.
    if (Aparar(dest.CNPJCPF).isEmpty()) {
        // A foreign buyer: 14 digits from idEstrangeiro (all nines when it is not a number).
        QString id = Txt("idEstrangeiro");
        // The separators must go before the numeric test, or a dot would count as a decimal point.
        // "12.345-6" becomes "123456", then "00000000123456", and is stored as
        // "00000000123456ESTR".
        id.remove(QLatin1Char('.'));
        id.remove(QLatin1Char('/'));
        id.remove(QLatin1Char('-'));
        double numero = 0;
        const QString digitos = TryStrToFloat(id, numero)
                                    ? FormatFloat(QStringLiteral("00000000000000"), numero).left(14)
                                    : QStringLiteral("99999999999999");
        // The suffix keeps this value distinct from a 14-digit CNPJ. Recipients whose identifier
        // is not a number all get the same value, 99999999999999ESTR.
        dest.CNPJCPF = digitos + QStringLiteral("ESTR");
    }
    dest.xNome = Txt("xNome");
    dest.IE = Txt("IE");
    dest.ISUF = Txt("ISUF");
    dest.Email = Txt("email");
    Extrai(1, "dest");
    if (Extrai(2, "enderDest"))
        LerEndereco(*dest.EnderDest);
}

// Grupo is the tag name, retirada or entrega; both carry the same fields directly, with no nested
// address element. When the group is absent, Local stays as it was.
void TLeituraNFe::LerLocal(const char* Grupo, TLocal& Local) {
    if (!Extrai(1, Grupo))
        return;
    Local.CNPJCPF = L.CampoCNPJCPF();
    Local.xLgr = Txt("xLgr");
    Local.nro = Txt("nro");
    Local.xCpl = Txt("xCpl");
    Local.xBairro = Txt("xBairro");
    Local.cMun = Int("cMun");
    Local.xMun = Txt("xMun");
    Local.UF = Txt("UF");
}

void TLeituraNFe::LerItens() {
    // Each det element is read on its own, in document order; each item's groups are searched
    // within that item alone.
    QSet<int> numeros;
    // The set of item numbers is shared by all det elements of this call and starts empty for each
    // document.
    for (int k = 1; Extrai(1, "det", k); ++k)
        LerItem(numeros);
}

void TLeituraNFe::LerItem(QSet<int>& Numeros) {
    // The item number keys the document's items: one given twice would store one item over
    // the other.
    const int nItem = ValorXml::NumeroItem(L.Atributo(QStringLiteral("nItem")).toString(), Numeros);
    // Added only after the number has been obtained, so an exception there leaves no half-filled
    // item in Det.
    TDetCollectionItem& item = *N.Det.Add();
    item.Prod->nItem = nItem;
    // Must be read while det is still the current group, since selecting prod or imposto below
    // replaces it.
    item.infAdProd = Txt("infAdProd");
    if (Extrai(2, "prod"))
        LerProd(*item.Prod);
    // Still searched inside the same det: LerProd changes levels 3 and 4 but never level 1.
    if (Extrai(2, "imposto"))
        LerImposto(*item.Imposto);
}

// Expects prod to be selected at level 2. The product's own fields come first, because the nested
// groups read further down replace the current group.
void TLeituraNFe::LerProd(TProd& P) {
    P.cProd = Txt("cProd");
    P.cEAN = SomenteDigitos(Txt("cEAN"));
    P.xProd = Txt("xProd");
    P.NCM = Txt("NCM");
    P.EXTIPI = Txt("EXTIPI");
    P.CFOP = Raw("CFOP");
    P.uCom = Txt("uCom");
    // Quantities, unit prices and the product total are required and raise when absent, whereas
    // freight, insurance, discount and other charges default to 0. Unit prices stay double; the
    // quantities and totals become Currency.
    P.qCom = CurExigido("qCom");
    P.vUnCom = DblExigido("vUnCom");
    P.vProd = CurExigido("vProd");
    P.cEANTrib = SomenteDigitos(Txt("cEANTrib"));
    P.uTrib = Txt("uTrib");
    P.qTrib = CurExigido("qTrib");
    P.vUnTrib = DblExigido("vUnTrib");
    P.vFrete = Cur("vFrete");
    P.vSeg = Cur("vSeg");
    P.vDesc = Cur("vDesc");
    P.vOutro = Cur("vOutro");
    P.IndTot = Int("indTot");
    P.xPed = Txt("xPed");
    P.nItemPed = Int("nItemPed");

    // The fields of a DI are read before its adi elements are walked, because the inner loop ends
    // with an empty current group. The next DI is still found, as level 2 remains on prod.
    for (int k = 1; Extrai(3, "DI", k); ++k) {
        TDICollectionItem& di = *P.DI.Add();
        di.nDi = Txt("nDI");
        di.dDi = Data("dDI");
        di.xLocDesemb = Txt("xLocDesemb");
        di.UFDesemb = Txt("UFDesemb");
        di.dDesemb = Data("dDesemb");
        di.cExportador = Txt("cExportador");
        for (int j = 1; Extrai(4, "adi", j); ++j) {
            TAdiCollectionItem& adi = *di.adi.Add();
            adi.nAdicao = Int("nAdicao");
            adi.nSeqAdi = Int("nSeqAdic");
            adi.cFabricante = Txt("cFabricante");
            adi.vDescDI = Cur("vDescDI");
        }
    }

    // At most one vehicle is read for each product. Its weights, power and similar measures are
    // kept as text, unlike the weights of the transport volumes.
    if (Extrai(3, "veicProd")) {
        TveicProd& v = *P.veicProd;
        v.tpOP = Txt("tpOp");
        v.chassi = Txt("chassi");
        v.cCor = Txt("cCor");
        v.xCor = Txt("xCor");
        v.pot = Txt("pot");
        v.Cilin = Txt("cilin");
        v.pesoL = Txt("pesoL");
        v.pesoB = Txt("pesoB");
        v.nSerie = Txt("nSerie");
        v.tpComb = Txt("tpComb");
        v.nMotor = Txt("nMotor");
        v.CMT = Txt("CMT");
        v.dist = Txt("dist");
        v.anoMod = Int("anoMod");
        v.anoFab = Int("anoFab");
        v.tpPint = Txt("tpPint");
        v.tpVeic = Int("tpVeic");
        v.espVeic = Int("espVeic");
        v.VIN = Txt("VIN");
        v.condVeic = Txt("condVeic");
        v.cMod = Txt("cMod");
        v.cCorDENATRAN = Txt("cCorDENATRAN");
        v.lota = Int("lota");
        v.tpRest = Int("tpRest");
    }

    for (int k = 1; Extrai(3, "med", k); ++k) {
        TmedCollectionItem& m = *P.med.Add();
        m.nLote = Txt("nLote");
        m.qLote = Cur("qLote");
        m.dFab = Data("dFab");
        m.dVal = Data("dVal");
        m.vPMC = Cur("vPMC");
    }

    for (int k = 1; Extrai(3, "arma", k); ++k) {
        TarmaCollectionItem& a = *P.arma.Add();
        a.tpArma = Txt("tpArma");
        a.nSerie = Txt("nSerie");
        a.nCano = Txt("nCano");
        a.descr = Txt("descr");
    }

    if (Extrai(3, "comb")) {
        TComb& c = *P.comb;
        c.cProdANP = Int("cProdANP");
        c.CODIF = Raw("CODIF");
        c.qTemp = Cur("qTemp");
        c.UFcons = Txt("UFCons");
        // The same UFCons goes to two objects. If an ICMSCons group follows, its own UFCons
        // replaces this copy, even with an empty text.
        c.ICMSCons->UFcons = Txt("UFCons");
        // These level 4 groups are searched inside comb independently of each other: one that is
        // missing does not disturb the next, since level 3 stays on comb.
        if (Extrai(4, "CIDE")) {
            c.CIDE->qBCProd = Cur("qBCProd");
            c.CIDE->vAliqProd = Cur("vAliqProd");
            c.CIDE->vCIDE = Cur("vCIDE");
        }
        if (Extrai(4, "ICMSComb")) {
            c.ICMS->vBCICMS = Cur("vBCICMS");
            c.ICMS->vICMS = Cur("vICMS");
            c.ICMS->vBCICMSST = Cur("vBCICMSST");
            c.ICMS->vICMSST = Cur("vICMSST");
        }
        if (Extrai(4, "ICMSInter")) {
            c.ICMSInter->vBCICMSSTDest = Cur("vBCICMSSTDest");
            c.ICMSInter->vICMSSTDest = Cur("vICMSSTDest");
        }
        if (Extrai(4, "ICMSCons")) {
            c.ICMSCons->vBCICMSSTCons = Cur("vBCICMSSTCons");
            c.ICMSCons->vICMSSTCons = Cur("vICMSSTCons");
            c.ICMSCons->UFcons = Txt("UFCons");
        }
    }
}

// Expects imposto to be selected at level 2 and Ide to be filled already.
void TLeituraNFe::LerImposto(TImposto& I) {
    // Each group at level 3 within imposto, read only when found. The ICMS values come from
    // whichever ICMS subgroup the document carries.
    if (Extrai(3, "ICMS")) {
        TICMS& icms = *I.ICMS;
        // The number is cast directly to the enumeration, so the enumerators' values must stay
        // equal to the codes in the XML.
        icms.orig = static_cast<TTipoOrigemMercadoria>(TxtInt("orig"));
        icms.CST = Txt("CST");
        // When the document uses CST instead, this holds "0" and not an empty text; code that
        // tests for a missing CSOSN has to allow for that.
        icms.CSOSN = IntTxt("CSOSN");
        icms.modBC = Txt("modBC");
        icms.pRedBC = Cur("pRedBC");
        icms.vBC = Cur("vBC");
        icms.pICMS = Cur("pICMS");
        icms.vICMS = Cur("vICMS");
        icms.modBCST = Txt("modBCST");
        icms.pMVAST = Cur("pMVAST");
        icms.pRedBCST = Cur("pRedBCST");
        icms.vBCST = Cur("vBCST");
        icms.pICMSST = Cur("pICMSST");
        icms.vICMSST = Cur("vICMSST");
        icms.UFST = Txt("UFST");
        icms.pBCOp = Cur("pBCOp");
        icms.vBCSTRet = Cur("vBCSTRet");
        icms.vICMSSTRet = Cur("vICMSSTRet");
        icms.motDesICMS = Txt("motDesICMS");
        icms.pCredSN = Cur("pCredSN");
        icms.vCredICMSSN = Cur("vCredICMSSN");
        icms.vBCSTDest = Cur("vBCSTDest");
        icms.vICMSSTDest = Cur("vICMSSTDest");
        icms.vBCFCP = Cur("vBCFCP");
        icms.pFCP = Cur("pFCP");
        icms.vFCP = Cur("vFCP");
        icms.vBCFCPST = Cur("vBCFCPST");
        icms.pFCPST = Cur("pFCPST");
        icms.vFCPST = Cur("vFCPST");
        icms.vBCFCPSTRet = Cur("vBCFCPSTRet");
        icms.pST = Cur("pST");
        icms.pFCPSTRet = Cur("pFCPSTRet");
        icms.vFCPSTRet = Cur("vFCPSTRet");
        icms.vICMSDeson = Cur("vICMSDeson");
        icms.indDeduzDeson = Txt("indDeduzDeson");
    }
    if (Extrai(3, "IPI")) {
        TIPI& ipi = *I.IPI;
        ipi.clEnq = Txt("clEnq");
        ipi.CNPJProd = Txt("CNPJProd");
        ipi.cSelo = Txt("cSelo");
        ipi.qSelo = Int("qSelo");
        ipi.cEnq = Txt("cEnq");
        // Without IPITrib or IPINT the code follows the kind of operation, as its recipient
        // books it.
        if (N.Ide->tpNF == 0)
            ipi.CST = QStringLiteral("53");
        else if (N.Ide->tpNF == 1)
            ipi.CST = QStringLiteral("03");
        // True when the code was derived from tpNF instead of read. With tpNF 1 and no IPITrib or
        // IPINT, CST is "03" and this flag stays true.
        ipi.CSTPelaOperacao = !ipi.CST.isEmpty();
        // Reuses level 3, so the search covers imposto, and IPITrib takes the place of IPI as the
        // current group; the general IPI fields had to be read before it. A CST of "50" found here
        // overrides the derived "03" and clears the flag.
        if (Extrai(3, "IPITrib")) {
            ipi.CSTPelaOperacao = false;
            ipi.CST = Txt("CST");
            ipi.vBC = Cur("vBC");
            ipi.qUnid = Cur("qUnid");
            ipi.vUnid = Cur("vUnid");
            ipi.pIPI = Cur("pIPI");
            ipi.vIPI = Cur("vIPI");
        }
        // Searched from imposto again, so it does not matter whether IPITrib was found. Were both
        // present, the CST read here would remain.
        if (Extrai(3, "IPINT")) {
            ipi.CSTPelaOperacao = false;
            ipi.CST = Txt("CST");
        }
    }
    if (Extrai(3, "II")) {
        I.II->vBc = Cur("vBC");
        I.II->vDespAdu = Cur("vDespAdu");
        I.II->vII = Cur("vII");
        I.II->vIOF = Cur("vIOF");
    }
    // The values lie in a subgroup that varies with the tax situation; looking them up at any
    // depth avoids naming it. Elements for the form of calculation not used read as 0.
    if (Extrai(3, "PIS")) {
        TPIS& pis = *I.PIS;
        pis.CST = Txt("CST");
        pis.vBC = Cur("vBC");
        pis.pPIS = Cur("pPIS");
        pis.vPIS = Cur("vPIS");
        pis.qBCProd = Cur("qBCProd");
        pis.vAliqProd = Cur("vAliqProd");
    }
    // Tag names are compared whole, so the search for PIS does not stop at PISST, nor the search
    // for COFINS at COFINSST.
    if (Extrai(3, "PISST")) {
        TPISST& st = *I.PISST;
        st.vBc = Cur("vBC");
        st.pPis = Cur("pPIS");
        st.qBCProd = Cur("qBCProd");
        st.vAliqProd = Cur("vAliqProd");
        st.vPIS = Cur("vPIS");
    }
    if (Extrai(3, "COFINS")) {
        TCOFINS& cofins = *I.COFINS;
        cofins.CST = Txt("CST");
        cofins.vBC = Cur("vBC");
        cofins.pCOFINS = Cur("pCOFINS");
        cofins.qBCProd = Cur("qBCProd");
        cofins.vAliqProd = Cur("vAliqProd");
        cofins.vCOFINS = Cur("vCOFINS");
    }
    if (Extrai(3, "COFINSST")) {
        TCOFINSST& st = *I.COFINSST;
        st.vBC = Cur("vBC");
        st.pCOFINS = Cur("pCOFINS");
        st.qBCProd = Cur("qBCProd");
        st.vAliqProd = Cur("vAliqProd");
        st.vCOFINS = Cur("vCOFINS");
    }
    if (Extrai(3, "ISSQN")) {
        TISSQN& iss = *I.ISSQN;
        iss.vBC = Cur("vBC");
        iss.vAliq = Cur("vAliq");
        iss.vISSQN = Cur("vISSQN");
        iss.cMunFG = Int("cMunFG");
        // Only the digits count: "14.01" is stored as 1401.
        iss.cListServ = Int("cListServ");
        iss.cSitTrib = Txt("cSitTrib");
    }
    if (Extrai(3, "ICMSUFDest")) {
        TICMSUFDest& d = *I.ICMSUFDest;
        d.vBCUFDest = Cur("vBCUFDest");
        d.pFCPUFDest = Cur("pFCPUFDest");
        d.pICMSUFDest = Cur("pICMSUFDest");
        d.pICMSInter = Cur("pICMSInter");
        d.pICMSInterPart = Cur("pICMSInterPart");
        d.vFCPUFDest = Cur("vFCPUFDest");
        d.vICMSUFDest = Cur("vICMSUFDest");
        d.vICMSUFRemet = Cur("vICMSUFRemet");
    }
}

void TLeituraNFe::LerTotal() {
    if (!Extrai(1, "total"))
        return;
    TTotal& t = *N.Total;
    if (Extrai(2, "ICMSTot")) {
        TICMSTot& i = *t.ICMSTot;
        i.vBC = Cur("vBC");
        i.vICMS = Cur("vICMS");
        i.vBCST = Cur("vBCST");
        i.vST = Cur("vST");
        // vProd and vNF are required, but only once ICMSTot has been found; a document without
        // that group raises nothing here and leaves the totals untouched.
        i.vProd = CurExigido("vProd");
        i.vFrete = Cur("vFrete");
        i.vSeg = Cur("vSeg");
        i.vDesc = Cur("vDesc");
        i.vII = Cur("vII");
        i.vIPI = Cur("vIPI");
        i.vPIS = Cur("vPIS");
        i.vCOFINS = Cur("vCOFINS");
        i.vOutro = Cur("vOutro");
        i.vNF = CurExigido("vNF");
        i.vFCP = Cur("vFCP");
        i.vFCPST = Cur("vFCPST");
        i.vFCPSTRet = Cur("vFCPSTRet");
        i.vIPIDevol = Cur("vIPIDevol");
    }
    // vBC, vPIS and vCOFINS also occur in ICMSTot, so the services totals must be read with this
    // group selected and not from total as a whole.
    if (Extrai(2, "ISSQNtot")) {
        TISSQNtot& i = *t.ISSQNtot;
        i.vServ = Cur("vServ");
        i.vBC = Cur("vBC");
        i.vISS = Cur("vISS");
        i.vPIS = Cur("vPIS");
        i.vCOFINS = Cur("vCOFINS");
    }
    if (Extrai(2, "retTrib")) {
        TretTrib& r = *t.retTrib;
        r.vRetPIS = Cur("vRetPIS");
        r.vRetCOFINS = Cur("vRetCOFINS");
        r.vRetCSLL = Cur("vRetCSLL");
        r.vBCIRRF = Cur("vBCIRRF");
        r.vIRRF = Cur("vIRRF");
        r.vBCRetPrev = Cur("vBCRetPrev");
        r.vRetPrev = Cur("vRetPrev");
    }
}

void TLeituraNFe::LerTransp() {
    if (!Extrai(1, "transp"))
        return;
    TTransp& t = *N.Transp;
    // Cast directly to the enumeration, as with orig in LerImposto. This and the next two fields
    // have to be read while transp is still the current group.
    t.modFrete = static_cast<TTipoIndicaTipoFrete>(TxtInt("modFrete"));
    t.vagao = Txt("vagao");
    t.balsa = Txt("balsa");
    if (Extrai(2, "transporta")) {
        TTransporta& tr = *t.Transporta;
        tr.CNPJCPF = L.CampoCNPJCPF();
        tr.xNome = Txt("xNome");
        tr.IE = Txt("IE");
        tr.xEnder = Txt("xEnder");
        tr.xMun = Txt("xMun");
        tr.UF = Txt("UF");
    }
    if (Extrai(2, "retTransp")) {
        TretTransp& r = *t.retTransp;
        r.vServ = Cur("vServ");
        r.vBCRet = Cur("vBCRet");
        r.pICMSRet = Cur("pICMSRet");
        r.vICMSRet = Cur("vICMSRet");
        r.CFOP = Raw("CFOP");
        r.cMunFG = TxtInt("cMunFG");
    }
    if (Extrai(2, "veicTransp")) {
        t.veicTransp->placa = Txt("placa");
        t.veicTransp->UF = Txt("UF");
        t.veicTransp->RNTC = Txt("RNTC");
    }
    // Trailers repeat the placa, UF and RNTC of the towing vehicle, so each one is selected before
    // reading; from transp itself the first match would be returned every time.
    for (int k = 1; Extrai(2, "reboque", k); ++k) {
        TreboqueCollectionItem& r = *t.Reboque.Add();
        r.placa = Txt("placa");
        r.UF = Txt("UF");
        r.RNTC = Txt("RNTC");
    }
    for (int k = 1; Extrai(2, "vol", k); ++k) {
        TVolCollectionItem& v = *t.Vol.Add();
        v.qVol = Int("qVol");
        v.esp = Txt("esp");
        v.marca = Txt("marca");
        v.nVol = Txt("nVol");
        v.pesoL = Cur("pesoL");
        v.pesoB = Cur("pesoB");
        // Seals are searched inside the current vol alone. The loop leaves the current group
        // empty, which is why the volume's fields come before it.
        for (int j = 1; Extrai(3, "lacres", j); ++j)
            v.Lacres.Add()->nLacre = Txt("nLacre");
    }
}

void TLeituraNFe::LerCobr() {
    if (!Extrai(1, "cobr"))
        return;
    TCobr& c = *N.Cobr;
    // Searched at level 1, so the scope is level 0 and not cobr, whose presence only decides
    // whether fat and dup are read. From here on level 1 no longer holds cobr.
    if (Extrai(1, "fat")) {
        c.Fat->nFat = Txt("nFat");
        c.Fat->vOrig = Cur("vOrig");
        c.Fat->vDesc = Cur("vDesc");
        c.Fat->vLiq = Cur("vLiq");
    }
    for (int k = 1; Extrai(1, "dup", k); ++k) {
        TDupCollectionItem& d = *c.Dup.Add();
        d.nDup = Txt("nDup");
        d.dVenc = Data("dVenc");
        d.vDup = Cur("vDup");
    }
}

void TLeituraNFe::LerInfAdic() {
    if (!Extrai(1, "infAdic"))
        return;
    TInfAdic& i = *N.InfAdic;
    i.infAdFisco = Txt("infAdFisco");
    i.infCpl = Txt("infCpl");
    // Both texts above are read first, because each obsCont found replaces infAdic as the current
    // group.
    for (int k = 1; Extrai(2, "obsCont", k); ++k) {
        TobsContCollectionItem& o = *i.obsCont.Add();
        // The name of the observation is an attribute of the selected element, while its text is a
        // child element.
        o.xCampo = L.Atributo(QStringLiteral("xCampo")).toString();
        o.xTexto = Txt("xTexto");
    }
    for (int k = 1; Extrai(2, "obsFisco", k); ++k) {
        TobsFiscoCollectionItem& o = *i.obsFisco.Add();
        o.xCampo = L.Atributo(QStringLiteral("xCampo")).toString();
        o.xTexto = Txt("xTexto");
    }
    for (int k = 1; Extrai(2, "procRef", k); ++k) {
        TprocRefCollectionItem& p = *i.procRef.Add();
        p.nProc = Txt("nProc");
        p.indProc = TxtInt("indProc");
    }
}

// Three unrelated optional groups, each searched from level 0, so the absence of one does not
// affect the others.
void TLeituraNFe::LerOutros() {
    if (Extrai(1, "exporta")) {
        N.exporta->UFembarq = Txt("UFEmbarq");
        N.exporta->xLocEmbarq = Txt("xLocEmbarq");
    }
    if (Extrai(1, "compra")) {
        N.compra->xNEmp = Txt("xNEmp");
        N.compra->xPed = Txt("xPed");
        N.compra->xCont = Txt("xCont");
    }
    if (Extrai(1, "cana")) {
        TCana& c = *N.cana;
        c.safra = Txt("safra");
        c.ref = Txt("ref");
        // The cane quantities stay double, while the amounts below become Currency.
        c.qTotMes = Dbl("qTotMes");
        c.qTotAnt = Dbl("qTotAnt");
        c.qTotGer = Dbl("qTotGer");
        c.vFor = Cur("vFor");
        c.vTotDed = Cur("vTotDed");
        c.vLiqFor = Cur("vLiqFor");
        for (int k = 1; Extrai(2, "forDia", k); ++k) {
            TForDiaCollectionItem& f = *c.fordia.Add();
            // The day is required: a forDia without the attribute gives an empty text, which
            // TextoInteiro refuses by raising EConversaoXml.
            f.dia = TextoInteiro(L.Atributo(QStringLiteral("dia")).toString());
            f.qtde = Currency::FromDouble(Dbl("qtde"));
        }
        // Level 1 still holds cana after the forDia loop, so the deductions are searched inside
        // the same group.
        for (int k = 1; Extrai(2, "deduc", k); ++k) {
            TDeducCollectionItem& d = *c.deduc.Add();
            d.xDed = Txt("xDed");
            d.vDed = Cur("vDed");
        }
    }
}
