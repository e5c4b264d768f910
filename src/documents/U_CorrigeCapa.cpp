/*
 * Finds documents whose header totals disagree with the sums of their items and rewrites those
 * headers. SQLListaCadastro builds the list statement for the kind in TipoDocto; CarregarLinha
 * takes one row of its result into the identifying properties, and CorrigeCabecalho then works on
 * the document they name. Kind 0 is corrected here through TDoctoFiscal, another kind through a
 * corrector whose factory must be registered beforehand. The objects are created on first need and
 * serve the following documents until DestroiObjeto.
 */
#include "U_CorrigeCapa.h"

#include <QHash>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DoctoFiscal.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_FuncoesBasicas.h"
#include "U_ListaFilhos.h"
#include "U_ValorContabilItem.h"
#include "U_VorstalException.h"

namespace {

// The registry is built at the first call, so a registration that runs while another source file
// initialises its globals finds it ready, whatever the order of the files. All TCorrigeNota
// objects share it.
QHash<int, TFabricaCorretorCabecalho>& Corretores() {
    static QHash<int, TFabricaCorretorCabecalho> corretores;
    return corretores;
}

// The names of one kind's tables and columns in the list statement.
struct TTabelasCorrecao {
    const char* Cabecalho;
    const char* Itens;
    const char* Codigo;
    const char* Numero;
    const char* Data;
    const char* DataEntSai;
    const char* Tipo;
    const char* ValorDocto;
    const char* ValorMercServ;
    const char* ValorItem;  // what "Total dos Itens" adds up, set beside the document's value
    const char* Desconto;
    // Just the branches of a case on the kind column; SQLListaCadastro writes the case, the else
    // and the end around them.
    const char* Tipos;
};

// Amounts carry the alias of their table: dx the header, dxi the item, vc the accounting value
// joined by ValorContabilItem::Juncao. That join is made for invoices only, so a vc column in the
// other table set would name an unknown table.
constexpr TTabelasCorrecao kNotaFiscal = {
    "tab_fdocto_fiscal",
    "tab_fdocto_fiscal_item",
    "cod_fdocto_fiscal",
    "num_docto_fiscal",
    "dta_docto_fiscal",
    "dta_ent_sai_exec_serv",
    "flg_docto_fiscal",
    "dx.vlr_docto_fiscal",
    "dx.vlr_merc_serv",
    "vc.vlr_contabil",
    "dx.vlr_desconto",
    "when '0' then '0 - NF Servico Contratado' when '1' then '1 - NF Servico Prestado' "
    "when '2' then '2 - NF Entrada Merc' when '3' then '3 - NF Saida Merc.'"};

constexpr TTabelasCorrecao kDoctoEx = {
    "tab_fdocto_ex",
    "tab_fdocto_ex_item",
    "cod_fdocto_ex",
    "num_docto_ex",
    "dta_docto_ex",
    "dta_ent_sai_aquis_serv",
    "flg_docto_ex",
    "dx.vlr_docto_ex",
    "dx.vlr_servico",
    "dxi.vlr_item",
    "dx.vlr_desconto_ex",
    "when '0' then '0 - Demais Documentos' when '1' then '1 - NF Venda Consumidor' "
    "when '2' then '2 - NF Telecom' when '3' then '3 - NF Energia Elétrica' "
    "when '4' then '4 - NF Água/Esgoto' when '5' then '5 - NF Gás' when '6' then '6 - NF Frete'"};

// A pair that selects a document: both sides known and apart by more than (or, `inclusivo`,
// at least) one cent.
QString Diferenca(const char* Nota, const char* Itens, bool Inclusivo) {
    // Header 100.00 against items 100.01 differs by 0.01: selected with >=, passed over with >.
    // Against items of 100.02 both select it.
    return QStringLiteral("(l.%1 is not null and l.%2 is not null and abs(l.%1 - l.%2) %3 0.01)")
        .arg(QLatin1String(Nota), QLatin1String(Itens),
             Inclusivo ? QStringLiteral(">=") : QStringLiteral(">"));
}

}  // namespace

const QString TCorrigeNota::kErroCorrecao =
    QStringLiteral("Ocorreu um erro na correção da nota - ");

TCorrigeNota::TCorrigeNota(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocioEscrita(ConexaoServidor, parent) {}

TCorrigeNota::~TCorrigeNota() {
    DestroiObjeto();
}

qint64 TCorrigeNota::ChaveDoMes(int Ano, int Mes) {
    // Year 2024 and month 3 give 202400 + 3 = 202403.
    return qint64(Ano) * 100 + Mes;
}

void TCorrigeNota::RegistrarCorretor(int Tipo, TFabricaCorretorCabecalho Fabrica) {
    if (Fabrica)
        Corretores().insert(Tipo, std::move(Fabrica));
    else
        Corretores().remove(Tipo);
}

bool TCorrigeNota::CorretorRegistrado(int Tipo) {
    return Corretores().contains(Tipo);
}

QString TCorrigeNota::SQLListaCadastro() {
    // Any kind but 1 gets the invoice tables, so a further registered kind needs a table set of
    // its own chosen here.
    const TTabelasCorrecao& t = TipoDocto == 1 ? kDoctoEx : kNotaFiscal;
    auto nome = [](const char* n) { return QLatin1String(n); };
    const QString dataIni =
        TConexaoServidor::Texto(DataInicial.toString(QStringLiteral("dd/MM/yyyy")));
    const QString dataFim =
        TConexaoServidor::Texto(DataFinal.toString(QStringLiteral("dd/MM/yyyy")));
    // The header filters, for the inner grouping and for the outer join back to the header.
    const QString filtro =
        QStringLiteral("dx.cod_fcontribuinte = ") + TConexaoServidor::Texto(cod_fcontribuinte) +
        QStringLiteral(" and dx.cod_festabelecimento = ") +
        TConexaoServidor::Texto(cod_festabelecimento) + QStringLiteral(" and dx.") +
        nome(t.DataEntSai) + QStringLiteral(" between to_date(") + dataIni +
        QStringLiteral(", 'DD/MM/YYYY') and to_date(") + dataFim +
        QStringLiteral(", 'DD/MM/YYYY')") + FiltroLicenca(cnpj_licenca(), QStringLiteral("dx"));
    const QString juncao =
        QStringLiteral(
            "dxi.cod_fcontribuinte = dx.cod_fcontribuinte and dxi.cod_festabelecimento = "
            "dx.cod_festabelecimento and dxi.cod_fparticipante = dx.cod_fparticipante and dxi.%1 = "
            "dx.%1 and dxi.chv_escrita = dx.chv_escrita")
            .arg(nome(t.Codigo));
    // One row per document with its item sums. The alias nota is the document's code column and
    // num_nota its number column, so the Nota that CarregarLinha reads is the code. All nine names
    // go into one arg call, which fills the places in a single pass.
    const QString interna =
        QStringLiteral(
            "select dxi.cod_fcontribuinte, dxi.cod_festabelecimento, dxi.cod_fparticipante, "
            "dxi.chv_escrita, dx.%1 as num_nota, dx.%2 as nota, dx.%3 as data_nota, dx.%4 as "
            "data_entsai, dx.cod_fsistema as sistema, dx.%5 as flgdocto, case dx.%5 %6 else "
            "'Documento Desconhecido' end as tipo, sum(%9) as total_itens, "
            "sum(dxi.vlr_base_calc_icms) as base_icms_itens, sum(dxi.vlr_icms) as icms_itens, "
            "sum(dxi.vlr_desconto) as desconto_itens, sum(dxi.vlr_base_calc_icms_st) as "
            "base_st_itens, sum(dxi.vlr_icms_st) as st_itens, sum(dxi.vlr_pis) as pis_itens, "
            "sum(dxi.vlr_cofins) as cofins_itens\n"
            "  from %7 dx join %8 dxi on ")
            .arg(nome(t.Numero), nome(t.Codigo), nome(t.Data), nome(t.DataEntSai), nome(t.Tipo),
                 nome(t.Tipos), nome(t.Cabecalho), nome(t.Itens), nome(t.ValorItem)) +
        juncao +
        // An invoice's items by their accounting value, which adds up to the document's value.
        (TipoDocto == 1 ? QString()
                        : ValorContabilItem::Juncao(filtro, QStringLiteral("dx"),
                                                    QStringLiteral("dxi"), QStringLiteral("vc"))) +
        QStringLiteral("\n where ") + filtro +
        QStringLiteral(
            "\n group by dxi.cod_fcontribuinte, dxi.cod_festabelecimento, dxi.cod_fparticipante, "
            "dxi.chv_escrita, dx.%1, dx.%2, dx.%3, dx.%4, dx.cod_fsistema, dx.%5")
            .arg(nome(t.Codigo), nome(t.Numero), nome(t.Data), nome(t.DataEntSai), nome(t.Tipo));
    // Goes back to the header for its own amounts, which the grouping leaves out. Summed in the
    // grouped query, a header ICMS of 18.00 over three items would come out as 54.00, because the
    // join repeats the header once per item.
    const QString externa =
        QStringLiteral(
            "select g.*, %1 as vlr_docto, %2 as vlr_merc_serv, dx.vlr_base_calc_icms "
            "as base_icms_nota, dx.vlr_icms as icms_nota, dx.vlr_base_calc_icms_st as "
            "base_st_nota, dx.vlr_icms_st as st_nota, dx.vlr_pis as pis_nota, "
            "dx.vlr_cofins as cofins_nota, %3 as desconto_nota\n  from (")
            .arg(nome(t.ValorDocto), nome(t.ValorMercServ), nome(t.Desconto)) +
        interna +
        QStringLiteral(
            ") g\n  join %1 dx on dx.cod_fcontribuinte = g.cod_fcontribuinte and "
            "dx.cod_festabelecimento = g.cod_festabelecimento and dx.cod_fparticipante "
            "= g.cod_fparticipante and dx.%2 = g.nota and dx.chv_escrita = "
            "g.chv_escrita and dx.cod_fsistema = g.sistema and dx.%3 = g.flgdocto\n"
            " where ")
            .arg(nome(t.Cabecalho), nome(t.Codigo), nome(t.Tipo)) +
        filtro;
    // The comparisons sit one level further out because a where clause cannot use the aliases of
    // its own select. One differing pair is enough to list a document; the document, goods and
    // discount totals come along in the row but do not select it.
    const QString sql = QStringLiteral("select * from (") + externa +
                        QStringLiteral(") l\n where ") +
                        QStringList{Diferenca("base_icms_nota", "base_icms_itens", false),
                                    Diferenca("icms_nota", "icms_itens", true),
                                    Diferenca("base_st_nota", "base_st_itens", false),
                                    Diferenca("st_nota", "st_itens", false),
                                    Diferenca("pis_nota", "pis_itens", true),
                                    Diferenca("cofins_nota", "cofins_itens", true)}
                            .join(QStringLiteral("\n    or ")) +
                        QStringLiteral("\n order by l.nota, l.chv_escrita");
    if (FuncoesBasicas::IDECarregado())
        FuncoesBasicas::SaveSQLtoFileText(sql, QString(), QStringLiteral("NotasDivergentes.sql"));
    return sql;
}

void TCorrigeNota::CriaObjeto() {
    if (TipoDocto == 0) {
        if (!FDocFiscal)
            FDocFiscal = TClasseNegocio::Novo<TDoctoFiscal>(FConexaoServidor);
        return;
    }
    // The corrector made first stays whatever TipoDocto becomes, so going from one registered kind
    // to another needs DestroiObjeto in between.
    if (FDocEx)
        return;
    const auto it = Corretores().constFind(TipoDocto);
    if (it == Corretores().constEnd())
        throw EVorstalException(
            QStringLiteral("Correção de cabeçalho não disponível para este tipo de documento."));
    FDocEx = it.value()(FConexaoServidor);
}

void TCorrigeNota::DestroiObjeto() {
    FDocFiscal.reset();
    FDocEx.reset();
}

// Reads the aliases given in SQLListaCadastro (sistema, flgdocto, nota), so an alias renamed there
// must change here too. TipoDocto is not in the row and has to be set already.
void TCorrigeNota::CarregarLinha(const TClientDataSet& Linha) {
    auto texto = [&](const char* c) { return Linha.FieldByName(QLatin1String(c))->AsString(); };
    auto numero = [&](const char* c) { return Linha.FieldByName(QLatin1String(c))->AsLargeInt(); };
    cod_fcontribuinte = texto("cod_fcontribuinte");
    cod_festabelecimento = texto("cod_festabelecimento");
    cod_fparticipante = texto("cod_fparticipante");
    Sistema = texto("sistema");
    FlgDocto = texto("flgdocto");
    Nota = numero("nota");
    chv_escrita = numero("chv_escrita");
}

void TCorrigeNota::CorrigeNotaFiscal() {
    TDoctoFiscal& d = *FDocFiscal;
    d.Setcnpj_licenca(cnpj_licenca());
    d.cod_fcontribuinte = cod_fcontribuinte;
    d.cod_festabelecimento = cod_festabelecimento;
    d.cod_fparticipante = cod_fparticipante;
    d.cod_fsistema = Sistema;
    d.Setflg_docto_fiscal(FlgDocto);
    d.cod_fdocto_fiscal = Nota;
    // A row's chv_escrita of 202402 wins over a chosen ChaveEscrita of 202403; only 0 falls back
    // to the chosen month.
    d.chv_escrita = ChaveDocumento();
    // The whole key must be set by now. Reading first makes the totalling work on this document's
    // header instead of the values the previous one left in the object.
    d.Ler();
    // Services (kinds 0 and 1) are totalled from their service items, goods from their goods.
    const bool servico = FlgDocto == QLatin1String("0") || FlgDocto == QLatin1String("1");
    // The object serves the whole run: no row of an earlier document stays in either list.
    d.ListaDoctoFiscalItem()->LimparFilho();
    d.ListaDoctoFiscalItemServico()->LimparFilho();
    if (servico)
        d.ListaDoctoFiscalItemServico()->LerFilhos();
    else
        d.ListaDoctoFiscalItem()->LerFilhos();
    d.SetFlgControlaTransacao(true);
    if (servico)
        d.TotalizarServicos();
    else
        d.TotalizarMercadorias();
    d.Alterar();
}

void TCorrigeNota::CorrigeCabecalho() {
    // Tested once, before anything is created: a document already under way is finished, and the
    // request stops the next one.
    if (CancelaProcesso)
        return;
    try {
        CriaObjeto();
        if (TipoDocto == 0)
            CorrigeNotaFiscal();
        else
            FDocEx->CorrigirCabecalho(*this);
        FuncoesBasicas::TrimAppMemorySize();
    } catch (const EVorstalException& e) {
        // The missing corrector reported by CriaObjeto also passes here and gets the same prefix.
        // Exceptions outside the EVorstalException family go through unchanged.
        throw EVorstalException(kErroCorrecao + e.Message2 + QStringLiteral(" - ") + e.Message);
    }
}
