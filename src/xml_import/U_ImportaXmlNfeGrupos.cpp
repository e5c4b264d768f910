// The NF-e group datasets: the holders of the group layouts and the copy of the current document
// into them.
#include <QHash>

#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_ImportaXmlNfe.h"
#include "U_LayOutsNfe.h"
#include "U_NotaFiscal.h"
#include "U_TiposFiscais.h"
#include "U_VorstalException.h"

namespace {

// The NF-e layout versions the group columns are bound to: the document version the importer
// carries ("v2.0", groups B to I) and the tax and transport groups' "2.00".
const QString kVersaoCabecalho = QStringLiteral("v2.0");
const QString kVersaoGrupos = QStringLiteral("2.00");

// Makes a group layout through the base class's factory and hands its ownership to the holder
// field. A call without an argument passes on a default-constructed QString instead of one of the
// two version constants above.
template <class T>
std::unique_ptr<T> Grupo(const QString& Versao = QString()) {
    return TLayOutNfeBase::CriarVersao<T>(Versao);
}

// The row being filled in one group dataset; the columns are found by name (a column the layout
// does not declare raises).
class TLinhaGrupo {
  public:
    // Keeps only a reference: the dataset must outlive the row object, which Acrescentar ensures
    // by creating it on the stack for a single append.
    explicit TLinhaGrupo(TClientDataSet& DataSet) : ds_(DataSet) {}

    void Texto(const char* Coluna, const QString& Valor) { Campo(Coluna)->SetAsString(Valor); }
    // A number written into a text column as its decimal text.
    void Numero(const char* Coluna, qint64 Valor) {
        // Zero is written as "0", not left empty, and leading zeros cannot survive the number: a
        // CEP of 01001000 is held as 1001000 and written as "1001000".
        Campo(Coluna)->SetAsString(QString::number(Valor));
    }
    void Inteiro(const char* Coluna, qint64 Valor) { Campo(Coluna)->SetAsInteger(Valor); }
    // A text element written into an integer column: 0 when it is not a number.
    void InteiroDeTexto(const char* Coluna, const QString& Valor) {
        bool ok = false;
        // Blanks around the digits are tolerated, so " 3 " gives 3, while empty text, "1.5",
        // letters or a number beyond 64 bits give 0. A 0 in such a column therefore means either a
        // real zero or text that could not be read.
        const qint64 n = Valor.trimmed().toLongLong(&ok);
        Campo(Coluna)->SetAsInteger(ok ? n : 0);
    }
    void Valor(const char* Coluna, const Currency& Valor) { Campo(Coluna)->SetAsCurrency(Valor); }
    void Real(const char* Coluna, double Valor) { Campo(Coluna)->SetAsFloat(Valor); }
    // A date or date-time; an absent one leaves the column empty.
    void Data(const char* Coluna, const TDateTime& Valor) {
        if (!Valor.Vazia())
            Campo(Coluna)->SetAsTDateTime(Valor);
    }
    // The one CNPJ-or-CPF value of a party: a CPF when shorter than 12 characters.
    void CnpjCpf(const QString& Valor) {
        // The trimmed text is only measured; the value is written as it came. 11 digits go to
        // NUM_CPF and 14 to NUM_CNPJ. An absent value has length 0 and so lands, empty, in
        // NUM_CPF. Punctuation would count towards the length, so the rule relies on bare digits.
        Texto(Valor.trimmed().size() < 12 ? "NUM_CPF" : "NUM_CNPJ", Valor);
    }

  private:
    // The lookup runs again for each write, so a misspelt column shows up only when a row is
    // filled, not when the code is built.
    TField* Campo(const char* Coluna) { return ds_.FieldByName(QString::fromLatin1(Coluna)); }

    TClientDataSet& ds_;
};

// Appends one row to the layout's data dataset, filled by Preencher and posted; a row that fails
// is cancelled.
template <class F>
void Acrescentar(TLayoutBase& Layout, F&& Preencher) {
    // Preencher runs to its end before this function returns, which is why the callers' lambdas
    // can capture locals and loop counters by reference.
    TClientDataSet& ds = *Layout.DataSetLayOut();
    ds.Append();
    try {
        TLinhaGrupo linha(ds);
        Preencher(linha);
        ds.Post();
    } catch (...) {
        // Cancelling takes the dataset out of the insertion begun by Append, so no half-filled row
        // is left pending. The bare throw then passes on the same exception with its type intact;
        // rows posted earlier are not touched.
        ds.Cancel();
        throw;
    }
}

// A row whose columns are bound to a version the document's mapping does not write.
void AcrescentarVazia(TLayoutBase& Layout) {
    // The filler sets nothing, so the row is posted with the columns just as Append left them.
    Acrescentar(Layout, [](TLinhaGrupo&) {});
}

// Shared by the issuer and the recipient. It stops before the country columns because the two
// groups name the country code differently: COD_PAIS for one and NUM_PAIS for the other.
void Endereco(TLinhaGrupo& l, const TEndereco& e) {
    l.Texto("DES_ENDERECO", e.xLgr);
    l.Texto("NUM_NUMERO", e.nro);
    l.Texto("DES_COMPLEMENTO", e.xCpl);
    l.Texto("DES_BAIRRO", e.xBairro);
    l.Numero("COD_MUNICIPIO", e.cMun);
    l.Texto("DES_MUNICIPIO", e.xMun);
    l.Texto("DES_UF", e.UF);
    l.Numero("COD_CEP", e.CEP);
}

// Shared by the pick-up and delivery places. Unlike Endereco it also writes the party's CNPJ or
// CPF, and it writes no CEP.
void Local(TLinhaGrupo& l, const TLocal& e) {
    l.CnpjCpf(e.CNPJCPF);
    l.Texto("DES_ENDERECO", e.xLgr);
    l.Texto("NUM_NUMERO", e.nro);
    l.Texto("DES_COMPLEMENTO", e.xCpl);
    l.Texto("DES_BAIRRO", e.xBairro);
    l.Numero("COD_MUNICIPIO", e.cMun);
    l.Texto("DES_MUNICIPIO", e.xMun);
    l.Texto("DES_UF", e.UF);
}

// Adds one row to each of the seven header groups, with no test for whether the document has that
// group: a document without Avulsa, Retirada or Entrega still gets their rows. The sub-objects are
// dereferenced unchecked, so the document model must have all of them built, even when they hold
// no data.
void Cabecalho(TCabNfe& g, const TNFe& nfe) {
    Acrescentar(*g.InfNfe, [&](TLinhaGrupo& l) { l.Texto("ID_NFE", nfe.infNFe->ID); });
    Acrescentar(*g.Ide, [&](TLinhaGrupo& l) {
        const TIde& i = *nfe.Ide;
        l.Numero("COD_UF", i.cUF);
        l.Numero("COD_NUMERICO", i.cNF);
        l.Texto("DES_NAT_OPERACAO", i.natOp);
        l.Numero("FLG_FORMA_PAGTO", i.indPag);
        l.Numero("COD_MODELO", i.modelo);
        l.Numero("NUM_SERIE", i.serie);
        l.Numero("NUM_DOCTO_FISCAL", i.nNF);
        // The issue moment, the exit date and the exit time are separate columns, and each one
        // stays empty by itself when the document lacks it.
        l.Data("DTA_EMISSAO", i.dhEmi);
        l.Data("DTA_SAIDA_ENTRADA", i.dSaiEnt);
        l.Data("HRA_SAIDA_ENTRADA", i.hSaiEnt);
        l.Numero("FLG_TIPO_OPERACAO", i.tpNF);
        l.Numero("COD_MUNICIPIO", i.cMunFG);
        l.Numero("FLG_TIPO_IMPR_DANFE", i.tpImp);
        l.Texto("FLG_TIPO_EMISSAO", i.tpEmis);
        l.Numero("COD_DIGITO_VERIFIC", i.cDV);
        l.Texto("NUM_VERSAO", i.verProc);
        l.Data("DTA_ENTRADA_CONTING", i.dhCont);
        l.Texto("DES_JUSTIFIC_ENTRADA_CONTING", i.xJust);
    });
    Acrescentar(*g.Emit, [&](TLinhaGrupo& l) {
        const TEmit& e = *nfe.Emit;
        l.CnpjCpf(e.CNPJCPF);
        l.Texto("DES_RAZAO_SOCIAL", e.xNome);
        l.Texto("DES_NOME_FANTASIA", e.xFant);
        Endereco(l, *e.EnderEmit);
        l.Numero("COD_PAIS", e.EnderEmit->cPais);
        l.Texto("DES_PAIS", e.EnderEmit->xPais);
        l.Texto("NUM_TELEFONE", e.EnderEmit->fone);
        l.Texto("NUM_INSCR_ESTADUAL", e.IE);
        l.Texto("NUM_INSCR_ESTADUAL_ST", e.IEST);
        l.Texto("NUM_INSCR_MUNICIPAL", e.IM);
        l.Texto("NUM_CNAE", e.CNAE);
        l.Numero("COD_CRT", e.CRT);
    });
    Acrescentar(*g.Avulsa, [&](TLinhaGrupo& l) {
        const TAvulsa& a = *nfe.Avulsa;
        // Written straight to NUM_CNPJ and not through CnpjCpf, so the length of the value does
        // not influence the column here.
        l.Texto("NUM_CNPJ", a.CNPJ);
        l.Texto("DES_ORGAO_EMITENTE", a.xOrgao);
        l.Texto("DES_MATRICULA_GENTE", a.matr);
        l.Texto("DES_NOME_AGENTE", a.xAgente);
        l.Texto("NUM_TELEFONE", a.fone);
        l.Texto("DES_UF", a.UF);
        l.Texto("NUM_DOCTO_ARREC_REC", a.nDAR);
        l.Data("DTA_EMISSAO", a.dhEmi);
        l.Valor("VLR_DOCTO_ARREC_REC", a.vDAR);
        l.Texto("DES_REPART_FISCAL_EMITENTE", a.repEmi);
        l.Data("DTA_PAGAMENTO", a.dPag);
    });
    Acrescentar(*g.Dest, [&](TLinhaGrupo& l) {
        const TDest& d = *nfe.Dest;
        l.CnpjCpf(d.CNPJCPF);
        l.Texto("DES_RAZAO_SOCIAL", d.xNome);
        Endereco(l, *d.EnderDest);
        // This group calls the country code NUM_PAIS where the issuer's calls it COD_PAIS;
        // swapping the names would make the lookup raise.
        l.Numero("NUM_PAIS", d.EnderDest->cPais);
        l.Texto("DES_PAIS", d.EnderDest->xPais);
        l.Texto("NUM_TELEFONE", d.EnderDest->fone);
        l.Texto("NUM_INSCR_ESTADUAL", d.IE);
        l.Texto("DES_SUFRAMA", d.ISUF);
        l.Texto("DES_EMAIL", d.Email);
    });
    Acrescentar(*g.Retirada, [&](TLinhaGrupo& l) { Local(l, *nfe.Retirada); });
    Acrescentar(*g.Entrega, [&](TLinhaGrupo& l) { Local(l, *nfe.Entrega); });
}

// Called once per item. It adds exactly one row to Det, VeicProd and Comb, so the nth row of each
// belongs to the nth item. Med and Arma get as many rows as the item has entries, and the columns
// written there do not identify the item. An item with two medicine lots and no weapon adds 1, 1,
// 2, 0 and 1 rows to Det, VeicProd, Med, Arma and Comb.
void Produto(TItensNfe& g, const TProd& p) {
    Acrescentar(*g.Det, [&](TLinhaGrupo& l) {
        l.Texto("COD_PRODUTO", p.cProd);
        l.Texto("COD_EAN", p.cEAN);
        l.Texto("DES_PRODUTO", p.xProd);
        l.Texto("COD_NCM", p.NCM);
        l.Texto("COD_EXTIPI", p.EXTIPI);
        l.Texto("COD_CFOP", p.CFOP);
        // Units are stored in upper case, so "kg" and "Kg" both become "KG"; the taxable unit
        // below is treated alike.
        l.Texto("COD_UNIDCOM", p.uCom.toUpper());
        l.Valor("VLR_QUANTIDADE", p.qCom);
        // Unit prices are written as floating point, while the quantities and totals around them
        // go through Currency. Keep the two writers apart when adding a column.
        l.Real("VLR_UNITARIO", p.vUnCom);
        l.Valor("VLR_PRODUTO", p.vProd);
        l.Texto("COD_GTIN", p.cEANTrib);
        l.Texto("COD_UNDTRIB", p.uTrib.toUpper());
        l.Valor("VLR_QTD_TRIBUTAVEL", p.qTrib);
        l.Real("VLR_UNIT_TRIBUTACAO", p.vUnTrib);
        l.Valor("VLR_FRETE", p.vFrete);
        l.Valor("VLR_SEGURO", p.vSeg);
        l.Valor("VLR_DESCONTO", p.vDesc);
        l.Valor("VLR_OUTRAS_DESPESAS", p.vOutro);
        l.Numero("FLG_INDTOTAL", p.IndTot);
        l.Texto("NUM_PEDIDO_COMPRA", p.xPed);
        l.Numero("NUM_ITEMPEDIDO_COMPRA", p.nItemPed);
    });
    // Also without vehicle data: then the texts are empty and the numbers 0.
    Acrescentar(*g.VeicProd, [&](TLinhaGrupo& l) {
        // This needs the object to exist for each item, including those that are not vehicles;
        // p.comb and its CIDE below carry the same precondition.
        const TveicProd& v = *p.veicProd;
        l.InteiroDeTexto("FLG_TIPO_OPERACAO", v.tpOP);
        l.Texto("DES_CHASSI", v.chassi);
        l.Texto("COD_COR", v.cCor);
        l.Texto("DES_COR", v.xCor);
        l.Texto("NUM_POTENCIA", v.pot);
        l.Texto("NUM_CILINDRADAS", v.Cilin);
        l.Texto("NUM_PESO_LIQUIDO", v.pesoL);
        l.Texto("NUM_PESO_BRUTO", v.pesoB);
        l.Texto("NUM_SERIE", v.nSerie);
        l.Texto("FLG_TIPO_COMBUSTIVEL", v.tpComb);
        l.Texto("NUM_MOTOR", v.nMotor);
        l.Texto("NUM_CAPAC_MAXIMA_TRACAO", v.CMT);
        l.Texto("NUM_DIST_ENTRE_EIXO", v.dist);
        l.Numero("NUM_ANO_MODELO", v.anoMod);
        l.Numero("NUM_ANO_FABRICACAO", v.anoFab);
        l.Texto("FLG_TIPO_PINTURA", v.tpPint);
        l.Numero("FLG_TIPO_VEICULOS", v.tpVeic);
        // The writer follows the column's type as well as the source's: here a number goes into an
        // integer column, anoMod is a number going into a text column, and condVeic is text going
        // into an integer column.
        l.Inteiro("FLG_ESPECIE_VEICULO", v.espVeic);
        l.Texto("NUM_CONDICAO_VIN", v.VIN);
        l.InteiroDeTexto("NUM_CONDICAO_VEICULO", v.condVeic);
        l.Texto("COD_MODELO", v.cMod);
        l.Texto("COD_COR_DENATRAN", v.cCorDENATRAN);
        l.Numero("NUM_CAPAC_MAXIMA_LOTACAO", v.lota);
        l.Inteiro("FLG_TIPO_RESTRICAO", v.tpRest);
    });
    for (int i = 0; i < p.med.Count(); ++i)
        Acrescentar(*g.Med, [&](TLinhaGrupo& l) {
            const TmedCollectionItem& m = *p.med.Items(i);
            l.Texto("NUM_LOTE", m.nLote);
            l.Valor("VLR_QUANTIDADE_LOTE", m.qLote);
            l.Data("DTA_FABRICACAO", m.dFab);
            l.Data("DTA_VALIDADE", m.dVal);
            l.Valor("VLR_MAXIMO_CONSUMIDOR", m.vPMC);
        });
    for (int i = 0; i < p.arma.Count(); ++i)
        Acrescentar(*g.Arma, [&](TLinhaGrupo& l) {
            const TarmaCollectionItem& a = *p.arma.Items(i);
            l.InteiroDeTexto("FLG_TIPO_ARMA", a.tpArma);
            l.Texto("NUM_SERIE", a.nSerie);
            l.Texto("NUM_CANO", a.nCano);
            l.Texto("DES_DESCRICAO", a.descr);
        });
    // Also without fuel data. The table keeps the state of consumption and the CODIF in integer
    // columns: a value that is not a number is written as 0.
    Acrescentar(*g.Comb, [&](TLinhaGrupo& l) {
        const TComb& c = *p.comb;
        l.Inteiro("COD_PRODUTO_ANP", c.cProdANP);
        l.InteiroDeTexto("COD_CODIF", c.CODIF);
        l.Valor("VLR_QUANTIDADE", c.qTemp);
        // A state given as "35" is kept as 35, while an abbreviation such as "SP" ends as 0.
        l.InteiroDeTexto("COD_UF_CONSUMO", c.UFcons);
        l.Valor("VLR_BASE_CALCULO", c.CIDE->qBCProd);
        l.Valor("ALQ_PRODUTO", c.CIDE->vAliqProd);
        l.Valor("VLR_CIDE", c.CIDE->vCIDE);
    });
}

// The CST is written as read, although Icms chooses the group by its trimmed form.
void OrigemCst(TLinhaGrupo& l, const TICMS& i) {
    l.Texto("NUM_ORIGEM", TiposFiscais::TipoOrigemMercadoriaToString(i.orig));
    l.Texto("COD_CST", i.CST);
}

// With ReducaoBase false the reduction column is left unwritten, which is not the same as writing
// zero. Icms passes false for CST 00, 10 and 20, and true for 51, 70 and 90.
void IcmsProprio(TLinhaGrupo& l, const TICMS& i, bool ReducaoBase) {
    l.InteiroDeTexto("FLG_MOD_BASE_CALCULO", i.modBC);
    if (ReducaoBase)
        l.Valor("ALQ_RED_BASE_CALCULO", i.pRedBC);
    l.Valor("VLR_BASE_CALCULO", i.vBC);
    l.Valor("ALQ_ICMS", i.pICMS);
    l.Valor("VLR_ICMS", i.vICMS);
}

// Each column here has a name of its own, distinct from those of IcmsProprio, so both can fill the
// same row, as for CST 10, 70 and 90. CST 30 uses this part alone.
void IcmsST(TLinhaGrupo& l, const TICMS& i) {
    l.InteiroDeTexto("FLG_MOD_BASE_CALCULO_ST", i.modBCST);
    l.Valor("ALQ_MVAST", i.pMVAST);
    l.Valor("ALQ_RED_BASE_CALCULO_ST", i.pRedBCST);
    l.Valor("VLR_BASE_CALCULO_ST", i.vBCST);
    l.Valor("ALQ_ICMS_ST", i.pICMSST);
    l.Valor("VLR_ICMS_ST", i.vICMSST);
}

// The ICMS row of an item: by its CSOSN when it has one, else by its CST; a code without a
// group gives no row. The reading gives an item without CSOSN the CSOSN "0": no CSOSN.
void Icms(TIcmsNfe& g, const TICMS& i) {
    // A trimmed copy is used for the decision only. With CSOSN "0" and CST "20" the copy is
    // cleared, the block below is skipped and the item gets its row in Icms20.
    QString csosn = i.CSOSN.trimmed();
    if (csosn == QLatin1String("0"))
        csosn.clear();
    if (!csosn.isEmpty()) {
        // The only CSOSN whose values are copied; the others in the table below get a row without
        // values.
        if (csosn == QLatin1String("101")) {
            Acrescentar(*g.IcmsSN101, [&](TLinhaGrupo& l) {
                l.Texto("NUM_ORIGEM", TiposFiscais::TipoOrigemMercadoriaToString(i.orig));
                l.Texto("COD_CSOSN", i.CSOSN);
                l.Valor("ALQ_CREDITO_SN", i.pCredSN);
                l.Valor("VLR_CREDITO_ICMS_SN", i.vCredICMSSN);
            });
            return;
        }
        // The map holds borrowed pointers, as the layouts stay owned by g. A code that is not a
        // key, such as "999", makes value() return null, and then no row is added.
        const QHash<QString, TLayoutBase*> simples = {
            {QStringLiteral("102"), g.IcmsSN102.get()}, {QStringLiteral("103"), g.IcmsSN103.get()},
            {QStringLiteral("201"), g.IcmsSN201.get()}, {QStringLiteral("202"), g.IcmsSN202.get()},
            {QStringLiteral("203"), g.IcmsSN203.get()}, {QStringLiteral("300"), g.IcmsSN300.get()},
            {QStringLiteral("400"), g.IcmsSN400.get()}, {QStringLiteral("500"), g.IcmsSN500.get()},
            {QStringLiteral("900"), g.IcmsSN900.get()}};
        // Their columns belong to the layout version "2.00", which the document's mapping does
        // not write: the row stays empty.
        if (TLayoutBase* grupo = simples.value(csosn))
            AcrescentarVazia(*grupo);
        // Leaves even when the code was not in the table: an item with a CSOSN is never classified
        // by its CST as well.
        return;
    }
    // The comparisons below need the full two-digit text: "00" matches, "0" does not.
    const QString cst = i.CST.trimmed();
    // Puts the origin and CST columns in front of each group's own, within the same append, so a
    // failure in either part cancels the whole row. It is generic because every lambda passed in
    // has its own type.
    const auto comCst = [&](TLayoutBase& grupo, auto&& Preencher) {
        Acrescentar(grupo, [&](TLinhaGrupo& l) {
            OrigemCst(l, i);
            Preencher(l);
        });
    };
    // Shared by CST 40, 41 and 50. The reason for the exemption is text in the document, so a
    // missing one is stored as 0.
    const auto desonerado = [&](TLinhaGrupo& l) {
        l.Valor("VLR_ICMS_ST", i.vICMSST);
        l.InteiroDeTexto("FLG_MOT_DESONERACAO_ICMS", i.motDesICMS);
    };
    // Shared by CST 70 and 90: the item's own ICMS with its base reduction, plus the ST part.
    const auto completo = [&](TLinhaGrupo& l) {
        IcmsProprio(l, i, true);
        IcmsST(l, i);
    };
    if (cst == QLatin1String("00"))
        comCst(*g.Icms00, [&](TLinhaGrupo& l) { IcmsProprio(l, i, false); });
    else if (cst == QLatin1String("10"))
        comCst(*g.Icms10, [&](TLinhaGrupo& l) {
            // Differs from completo only in leaving the base reduction column unwritten.
            IcmsProprio(l, i, false);
            IcmsST(l, i);
        });
    else if (cst == QLatin1String("20"))
        // The group's reduction column describes the ST reduction: it is left empty.
        comCst(*g.Icms20, [&](TLinhaGrupo& l) { IcmsProprio(l, i, false); });
    else if (cst == QLatin1String("30"))
        comCst(*g.Icms30, [&](TLinhaGrupo& l) { IcmsST(l, i); });
    else if (cst == QLatin1String("40"))
        comCst(*g.Icms40, desonerado);
    else if (cst == QLatin1String("41"))
        comCst(*g.Icms41, desonerado);
    else if (cst == QLatin1String("50"))
        comCst(*g.Icms50, desonerado);
    else if (cst == QLatin1String("51"))
        comCst(*g.Icms51, [&](TLinhaGrupo& l) { IcmsProprio(l, i, true); });
    else if (cst == QLatin1String("60"))
        comCst(*g.Icms60, [&](TLinhaGrupo& l) {
            l.Valor("VLR_BASE_CALCULO", i.vBC);
            l.Valor("VLR_ICMS", i.vICMS);
        });
    else if (cst == QLatin1String("70"))
        comCst(*g.Icms70, completo);
    else if (cst == QLatin1String("90"))
        comCst(*g.Icms90, completo);
}

// The other taxes of an item. Their columns are bound to the layout version "2.00", which the
// document's mapping does not write: the rows stay empty and only say which groups the item has.
void Impostos(TImpostoNfe& g, const TImposto& i) {
    Icms(*g.Icms, *i.ICMS);
    // The IPI row depends on its CST, so the Ipi dataset can hold fewer rows than there are items,
    // and its nth row need not belong to the nth item.
    if (!i.IPI->CST.trimmed().isEmpty())
        AcrescentarVazia(*g.Ipi);
    // Added for each item without looking at the document, as is the ICMSUFDest row below, so
    // these rows do not show that the item has such a tax.
    AcrescentarVazia(*g.II);
    // Each item gets exactly one PIS row: CST "01" puts it in Pis, an empty CST in PisST. COFINS
    // follows the same rule. The casts are needed because the two layouts are different classes
    // and the conditional operator needs one common type.
    AcrescentarVazia(i.PIS->CST.trimmed().isEmpty() ? static_cast<TLayoutBase&>(*g.PisST)
                                                    : static_cast<TLayoutBase&>(*g.Pis));
    AcrescentarVazia(i.COFINS->CST.trimmed().isEmpty() ? static_cast<TLayoutBase&>(*g.CofinsST)
                                                       : static_cast<TLayoutBase&>(*g.Cofins));
    AcrescentarVazia(*g.ICMSUFDest);
}

// Joins three parts of the document's totals, ICMSTot, ISSQNtot and retTrib, in a single row. The
// values are copied as the document states them; nothing is summed from the items or checked
// against them.
void Totais(TLayOutNFEW& g, const TTotal& t) {
    Acrescentar(g, [&](TLinhaGrupo& l) {
        const TICMSTot& i = *t.ICMSTot;
        l.Valor("VLR_BASE_CALCULO", i.vBC);
        l.Valor("VLR_ICMS", i.vICMS);
        l.Valor("VLR_BASE_CALCULO_ST", i.vBCST);
        l.Valor("VLR_ICMS_ST", i.vST);
        l.Valor("VLR_PRODUTO", i.vProd);
        l.Valor("VLR_FRETE", i.vFrete);
        l.Valor("VLR_SEGURO", i.vSeg);
        l.Valor("VLR_Desc", i.vDesc);
        l.Valor("VLR_IMPOSTO_IMPORTACAO", i.vII);
        l.Valor("VLR_IPI", i.vIPI);
        l.Valor("VLR_PIS", i.vPIS);
        l.Valor("VLR_COFINS", i.vCOFINS);
        l.Valor("VLR_OUTRAS_DESPESAS", i.vOutro);
        l.Valor("VLR_NOTA_FISCAL", i.vNF);
        l.Valor("VLR_SERVICOS", t.ISSQNtot->vServ);
        l.Valor("VLR_ISS", t.ISSQNtot->vISS);
        const TretTrib& r = *t.retTrib;
        l.Valor("VLR_RETIDO_PIS", r.vRetPIS);
        // Column names are looked up as plain text at run time, so a change of spelling has to be
        // made together with the layout's own declaration.
        l.Valor("VLR_REDITO_COFINS", r.vRetCOFINS);
        l.Valor("VLR_RETIDO_CSLL", r.vRetCSLL);
        l.Valor("VLR_BASE_CALCULO_IRRF", r.vBCIRRF);
        l.Valor("VLR_RETIDO_IRRF", r.vIRRF);
        l.Valor("VLR_BC_RETENCAO_PREV", r.vBCRetPrev);
        l.Valor("VLR_RETENCAO_PREV_SOCIAL", r.vRetPrev);
    });
}

// One row: the carrier, the retained ICMS, the vehicle, the first trailer, the first volume and
// its first seal (volume, trailer and seal columns stay empty when the document has none).
void Transporte(TLayOutNFEX& g, const TTransp& t) {
    Acrescentar(g, [&](TLinhaGrupo& l) {
        l.Texto("FLG_MODALIDADE_FRETE", TiposFiscais::TipoIndicaTipoFreteToString(t.modFrete));
        const TTransporta& c = *t.Transporta;
        // A document without a carrier still passes here: its empty identification goes to NUM_CPF
        // and the name and address columns are written as empty text.
        l.CnpjCpf(c.CNPJCPF);
        l.Texto("DES_NOME", c.xNome);
        l.Texto("NUM_INSCR_ESTADUAL", c.IE);
        l.Texto("DES_ENDERECO", c.xEnder);
        l.Texto("DES_MUNICIPIO", c.xMun);
        l.Texto("COD_UF_TRANSP", c.UF);
        const TretTransp& r = *t.retTransp;
        l.Valor("VLR_SERVICO", r.vServ);
        l.Valor("VLR_BASE_CALCULO_RETIDO", r.vBCRet);
        l.Valor("ALQ_ICMS_RETIDO", r.pICMSRet);
        l.Valor("VLR_ICMS_RETIDO", r.vICMSRet);
        l.Texto("NUM_CFOP", r.CFOP);
        l.Numero("COD_MUNICIPIO_ICMS", r.cMunFG);
        l.Texto("NUM_PLACA_VEIULO", t.veicTransp->placa);
        l.Texto("COD_UF_VEICULO", t.veicTransp->UF);
        l.Texto("COD_RNTC_VEICULO", t.veicTransp->RNTC);
        // The count is tested first because an empty list has no element 0. A second or later
        // trailer is not copied.
        if (t.Reboque.Count() > 0) {
            const TreboqueCollectionItem& b = *t.Reboque.Items(0);
            l.Texto("NUM_PLACA_REBOQUE", b.placa);
            l.Texto("COD_UF_REBOQUE", b.UF);
            l.Texto("COD_RNTC_REBOQUE", b.RNTC);
        }
        l.Texto("DES_VAGAO", t.vagao);
        l.Texto("DES_BALSA", t.balsa);
        if (t.Vol.Count() > 0) {
            // Quantity and weights are those of the first volume, not a total: with volumes of 10
            // and 5 units, VLR_QUANTIDADE_VOLUME is 10.
            const TVolCollectionItem& v = *t.Vol.Items(0);
            l.Inteiro("VLR_QUANTIDADE_VOLUME", v.qVol);
            l.Texto("DES_ESPECIE", v.esp);
            l.Texto("DES_MARCA", v.marca);
            l.Texto("NUM_VOLUME", v.nVol);
            l.Valor("VLR_PESO_LIQUIDO", v.pesoL);
            l.Valor("VLR_PESO_BRUTO", v.pesoB);
            if (v.Lacres.Count() > 0)
                l.Texto("NUM_LACRE", v.Lacres.Items(0)->nLacre);
        }
    });
}

// One row per duplicate, each with the invoice's values.
void Cobranca(TLayOutNFEY& g, const TCobr& c) {
    // Without duplicates no row is added, so the invoice's own number and values are not copied
    // either. With an invoice of 900 split into three duplicates of 300, each of the three rows
    // repeats VLR_FATURA 900: add up VLR_DUPLICATA to get the total, since adding VLR_FATURA would
    // give 2700.
    for (int i = 0; i < c.Dup.Count(); ++i)
        Acrescentar(g, [&](TLinhaGrupo& l) {
            const TFat& f = *c.Fat;
            l.Texto("NUM_FATURA", f.nFat);
            l.Valor("VLR_FATURA", f.vOrig);
            l.Valor("VLR_DESCONTO", f.vDesc);
            l.Valor("VLR_LIQUIDO", f.vLiq);
            const TDupCollectionItem& d = *c.Dup.Items(i);
            l.Texto("NUM_DUPLICATA", d.nDup);
            l.Data("DTA_VENCIMENTO", d.dVenc);
            l.Valor("VLR_DUPLICATA", d.vDup);
        });
}

}  // namespace

// If one of the layouts cannot be created, the exception leaves the constructor and the layouts
// already made are released by their smart pointers.
TCabNfe::TCabNfe()
    : InfNfe(Grupo<TLayOutNFEA>()),
      Ide(Grupo<TLayOutNFEB>(kVersaoCabecalho)),
      Emit(Grupo<TLayOutNFEC>(kVersaoCabecalho)),
      Avulsa(Grupo<TLayOutNFED>(kVersaoCabecalho)),
      Dest(Grupo<TLayOutNFEE>(kVersaoCabecalho)),
      Retirada(Grupo<TLayOutNFEF>(kVersaoCabecalho)),
      Entrega(Grupo<TLayOutNFEG>(kVersaoCabecalho)) {}

// Defined here, where U_LayOutsNfe.h is included, because unique_ptr must see the complete layout
// type to delete it. The same holds for the other holders' destructors below.
TCabNfe::~TCabNfe() = default;

// All the ICMS layouts are created up front, whichever codes the document uses, so Icms can
// dereference the one it picks without testing it.
TIcmsNfe::TIcmsNfe()
    : Icms00(Grupo<TLayOutNFENICMS00>(kVersaoGrupos)),
      Icms10(Grupo<TLayOutNFENICMS10>(kVersaoGrupos)),
      Icms20(Grupo<TLayOutNFENICMS20>(kVersaoGrupos)),
      Icms30(Grupo<TLayOutNFENICMS30>(kVersaoGrupos)),
      Icms40(Grupo<TLayOutNFENICMS40>(kVersaoGrupos)),
      Icms41(Grupo<TLayOutNFENICMS41>(kVersaoGrupos)),
      Icms50(Grupo<TLayOutNFENICMS50>(kVersaoGrupos)),
      Icms51(Grupo<TLayOutNFENICMS51>(kVersaoGrupos)),
      Icms60(Grupo<TLayOutNFENICMS60>(kVersaoGrupos)),
      Icms70(Grupo<TLayOutNFENICMS70>(kVersaoGrupos)),
      Icms90(Grupo<TLayOutNFENICMS90>(kVersaoGrupos)),
      IcmsST(Grupo<TLayOutNFENICMSST>(kVersaoGrupos)),
      IcmsSNPart(Grupo<TLayOutNFENICMSPart>(kVersaoGrupos)),
      IcmsSN101(Grupo<TLayOutNFENICMS101>(kVersaoGrupos)),
      IcmsSN102(Grupo<TLayOutNFENICMS102>(kVersaoGrupos)),
      IcmsSN103(Grupo<TLayOutNFENICMS103>(kVersaoGrupos)),
      IcmsSN201(Grupo<TLayOutNFENICMS201>(kVersaoGrupos)),
      IcmsSN202(Grupo<TLayOutNFENICMS202>(kVersaoGrupos)),
      IcmsSN203(Grupo<TLayOutNFENICMS203>(kVersaoGrupos)),
      IcmsSN300(Grupo<TLayOutNFENICMS300>(kVersaoGrupos)),
      IcmsSN400(Grupo<TLayOutNFENICMS400>(kVersaoGrupos)),
      IcmsSN500(Grupo<TLayOutNFENICMS500>(kVersaoGrupos)),
      IcmsSN900(Grupo<TLayOutNFENICMS900>(kVersaoGrupos)) {}

TIcmsNfe::~TIcmsNfe() = default;

TImpostoNfe::TImpostoNfe()
    : Icms(std::make_unique<TIcmsNfe>()),
      Ipi(Grupo<TLayOutNFEO>()),
      II(Grupo<TLayOutNFEP>()),
      Pis(Grupo<TLayOutNFEQ>()),
      PisST(Grupo<TLayOutNFER>()),
      Cofins(Grupo<TLayOutNFES>()),
      CofinsST(Grupo<TLayOutNFET>()),
      Issqn(Grupo<TLayOutNFEU>(kVersaoGrupos)),
      ICMSUFDest(Grupo<TLayOutNFENICMSInterConsFinal>(kVersaoGrupos)) {}

TImpostoNfe::~TImpostoNfe() = default;

// One set of datasets, taxes included, serves the whole document: the items add rows to it one
// after another and do not each get a holder.
TItensNfe::TItensNfe()
    : Det(Grupo<TLayOutNFEI>(kVersaoCabecalho)),
      VeicProd(Grupo<TLayOutNFEJ>()),
      Med(Grupo<TLayOutNFEK>()),
      Arma(Grupo<TLayOutNFEL>()),
      Comb(Grupo<TLayOutNFEL1>()),
      imp(std::make_unique<TImpostoNfe>()) {}

TItensNfe::~TItensNfe() = default;

// Takes ownership of the note. The previous one is destroyed together with the group datasets it
// holds, so no pointer or reference into it may be used afterwards. A null note is accepted here
// and refused later by MontarDataSetXml.
void TImportaXmlNfe::SetNotaFiscal(std::unique_ptr<TNotaFiscal> Nota) {
    FNotaFiscal = std::move(Nota);
}

// Copies the current note into its group datasets. Call it once per note: the copying only appends
// and nothing here empties the datasets, so a second call on the same note would add its rows
// again after the first ones.
void TImportaXmlNfe::MontarDataSetXml() {
    // What is tested is the presence of the note and of its NF-e ID, though the message speaks of
    // the file name. It runs before any dataset is created, so a refusal leaves the note
    // unchanged. A non-null note must already have NFE and infNFe built.
    if (FNotaFiscal == nullptr || FNotaFiscal->NFE->infNFe->ID.trimmed().isEmpty())
        throw EVorstalException(
            QStringLiteral("TImportaXmlNfe: Nome do Arquivo Xml em branco, favor preencher."));
    TNotaFiscal& nota = *FNotaFiscal;
    // Each holder is created only when the note lacks it, so one that is already there is kept
    // along with its rows.
    if (!nota.CabNFe)
        nota.CabNFe = std::make_unique<TCabNfe>();
    if (!nota.ItensNfe)
        nota.ItensNfe = std::make_unique<TItensNfe>();
    if (!nota.Total)
        nota.Total = Grupo<TLayOutNFEW>();
    if (!nota.Transp)
        nota.Transp = Grupo<TLayOutNFEX>(kVersaoGrupos);
    if (!nota.Cobr)
        nota.Cobr = Grupo<TLayOutNFEY>();
    // InfAdic and exporta are created so that the note has them, but this method adds no rows to
    // them.
    if (!nota.InfAdic)
        nota.InfAdic = Grupo<TLayOutNFEZ>(kVersaoGrupos);
    if (!nota.exporta)
        nota.exporta = Grupo<TLayOutNFEZA>();

    const TNFe& nfe = *nota.NFE;
    // There is no undo across groups: Acrescentar cancels just the row that fails, so after an
    // exception the note keeps the rows posted up to that point and its datasets are incomplete.
    Cabecalho(*nota.CabNFe, nfe);
    TItensNfe& itens = *nota.ItensNfe;
    // Items are taken in document order, product first and then taxes, and this order is what ties
    // the rows of the item datasets to each other. A document without items leaves those datasets
    // empty and still gets its totals and transport rows.
    for (int i = 0; i < nfe.Det.Count(); ++i) {
        const TDetCollectionItem& det = *nfe.Det.Items(i);
        Produto(itens, *det.Prod);
        Impostos(*itens.imp, *det.Imposto);
    }
    Totais(*nota.Total, *nfe.Total);
    Transporte(*nota.Transp, *nfe.Transp);
    Cobranca(*nota.Cobr, *nfe.Cobr);
}
