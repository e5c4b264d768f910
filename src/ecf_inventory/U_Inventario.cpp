/*
 * Loads, checks and imports the inventory positions kept in tab_finventario, and builds the SQL of
 * their lists, lookups and printed book. An object holds one position: its fields are filled from
 * a dataset, checked before writing (including whether the fiscal period is open), and its
 * complements are written or deleted along with it. The lookups share one grouped query and differ
 * only in the condition they append. The book's detail and its two summaries share one
 * from-and-where text and the same tax expressions, so that for equal arguments they cover the
 * same positions and their totals agree.
 */
#include "U_Inventario.h"

#include <QHash>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_FuncoesBasicas.h"
#include "U_InventarioComplemento.h"
#include "U_TiposFiscais.h"
#include "U_VorstalException.h"

namespace {

// The lookups and the book's queries receive no inventory object, so their tenant comes from the
// login data; it is empty while DM_Dados does not exist. Queries run on an object use
// Fcnpj_licenca instead.
QString LicencaDoLogin() {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString();
}

// The grouped inventories of one establishment under the condition given, as the lookups list
// them.
QString ConsultaInventarios(const QString& contribuinte, const QString& estabelecimento,
                            const QString& condicao, TConexaoServidor* Conexao) {
    // The reasons and their descriptions are built in memory and turned into an SQL expression, so
    // the query needs no table of reasons. The text that comes back is placed directly before
    // count(*), so it has to bring the name des_mot_inv, which the outer select reads, and its own
    // closing comma.
    TClientDataSet motivos;
    TiposFiscais::MontarDataSetMotivoInventario(&motivos);
    const QString descricao = Conexao->SQLLookupCaseWhen(
        QStringLiteral("i"), QStringLiteral("mot_inv"), QStringLiteral("des_mot_inv"), QString(),
        QStringLiteral("CHAVE_COMBO"), QStringLiteral("DESC_COMBO"), &motivos);
    // The inner select makes one row per date and reason, and the outer one formats it. With 120
    // positions on 31/12/2023 for reason 01, the key is "31/12/2023 >> 01" and the text shown is
    // the date, the reason's description and "(120 Itens)". The condition is appended to an
    // existing where, so it must begin with " and ". The newest date comes first.
    return QStringLiteral(
               "select concat(to_char(inv.dt_inv, 'DD/MM/YYYY'), ' >> ', inv.mot_inv) as "
               "chave_combo, concat(to_char(inv.dt_inv, 'DD/MM/YYYY'), ' >> ', inv.des_mot_inv, "
               "' = (', inv.reg_inv::text, ' Itens) <<') as desc_combo, inv.dt_inv, inv.mot_inv, "
               "inv.reg_inv from (select i.cod_fcontribuinte, i.cod_festabelecimento, i.dt_inv, "
               "i.mot_inv, ") +
           descricao +
           QStringLiteral(
               " count(*) as reg_inv from tab_finventario i "
               "where i.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(contribuinte) +
           QStringLiteral(" and i.cod_festabelecimento = ") +
           TConexaoServidor::Texto(estabelecimento) +
           FiltroLicenca(LicencaDoLogin(), QStringLiteral("i")) + condicao +
           QStringLiteral(
               " group by i.cod_fcontribuinte, i.cod_festabelecimento, i.dt_inv, "
               "i.mot_inv) inv order by inv.dt_inv desc, inv.mot_inv");
}

QString DezoitoMeses(const QDate& dtaPeriodo, TConexaoServidor* Conexao) {
    // The range includes both ends: for 31/12/2023 it runs from 30/06/2022 to 31/12/2023, because
    // add_months keeps the last day of a month on a last day. The function is called in the schema
    // oracle, which must exist in the database. An invalid date is written as null, and the range
    // then matches no row.
    const QString d = Conexao->DataToSQL(dtaPeriodo);
    return QStringLiteral(" and i.dt_inv between oracle.add_months(") + d +
           QStringLiteral(", -18) and ") + d;
}

// The optional filter of the book's queries: reason and activity type.
QString FiltroLivro(const QString& motivo, const QString& tipo) {
    // Each filter is left out when its argument is blank, so an empty reason or type means all of
    // them. The text uses the aliases i and tai, which OrigemLivro defines.
    QString f;
    if (!motivo.trimmed().isEmpty())
        f += QStringLiteral(" and i.mot_inv = ") + TInventario::MotivoSQL(motivo);
    const QString t = tipo.trimmed();
    if (!t.isEmpty()) {
        bool ok = false;
        // The type is written back from the parsed number, so the typed text itself never enters
        // the statement: " 4 " becomes 4, while "4 - x" raises the alert.
        const qint64 n = t.toLongLong(&ok);
        if (!ok)
            throw EVorstalAlert(QStringLiteral("Tipo de Produto inválido: ") + t);
        f += QStringLiteral(" and tai.cod_ftipo_ativ_item = ") + QString::number(n);
    }
    return f;
}

// The positions of the book with their product, activity type and the taxpayer's rates in
// force at the book date.
QString OrigemLivro(const QString& contribuinte, const QString& estabelecimento,
                    const QString& motivo, const QString& tipo, const QDate& dtPeriodo,
                    TConexaoServidor* Conexao) {
    // The same date selects the positions and the rates. With rates in force from 01/01/2020 and
    // from 01/07/2023, a book of 30/06/2023 takes those of 2020.
    const QString data = Conexao->DataToSQL(dtPeriodo);
    // The joins decide which positions appear. A position whose product is not registered stays,
    // with null product columns, and so does one whose taxpayer has no rates yet. The inner join
    // drops a position whose activity type is null or unknown. The limit of 1 keeps a taxpayer
    // with several rate periods from multiplying the lines. The aliases i, p, itc and tai are used
    // by the selects and by the tax expressions below, so they must change together.
    return QStringLiteral(
               " from tab_finventario i left join tab_fproduto p on p.cod_fcontribuinte = "
               "i.cod_fcontribuinte and p.cod_fproduto = i.cod_fproduto and "
               "p.cod_ftipo_ativ_item = i.cod_ftipo_ativ_item "
               "left join lateral (select c.alq_pis_entrada, c.alq_cofins_entrada from "
               "tab_finc_trib_contrib c where c.cod_fcontribuinte = i.cod_fcontribuinte and "
               "c.dta_vigencia <= ") +
           data +
           QStringLiteral(
               " order by c.dta_vigencia desc limit 1) itc on true "
               "inner join tab_ftipo_ativ_item tai on tai.cod_ftipo_ativ_item = "
               "i.cod_ftipo_ativ_item where i.cod_festabelecimento = ") +
           TConexaoServidor::Texto(estabelecimento) +
           QStringLiteral(" and i.cod_fcontribuinte = ") + TConexaoServidor::Texto(contribuinte) +
           FiltroLicenca(LicencaDoLogin(), QStringLiteral("i")) +
           QStringLiteral(" and i.dt_inv = ") + data + FiltroLivro(motivo, tipo);
}

// The taxes of a position at their rates, each rounded to the cents the book prints, so that
// a summary adds up exactly the values printed on its lines.
const QString kIcmsLinha = QStringLiteral("round((i.vl_item * coalesce(p.alq_icms, 0)) / 100, 2)");
// A missing rate counts as 0, so the tax is 0 and not null. An item of 1234.56 at 1.65 gives
// 20.37024, rounded to 20.37.
const QString kPisLinha =
    QStringLiteral("round((i.vl_item * coalesce(itc.alq_pis_entrada, 0)) / 100, 2)");
const QString kCofinsLinha =
    QStringLiteral("round((i.vl_item * coalesce(itc.alq_cofins_entrada, 0)) / 100, 2)");

// Sums the rounded lines and does not round the sum: two items of 10.10 at 1.65 give 0.17 each and
// 0.34 together, where rounding the total would give 0.33. This text is put together at program
// start from the three expressions above, and constants of one source file are initialised in the
// order they are written, so it must stay below them.
const QString kSomasLivro = QStringLiteral(
                                "sum(i.vl_und) as unidade, sum(i.vl_item) as parcial, sum(%1) as "
                                "icms_rec, sum(%2) as pis, sum(%3) as cofins")
                                .arg(kIcmsLinha, kPisLinha, kCofinsLinha);

}  // namespace

TInventario::TInventario(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocioEscrita(ConexaoServidor, parent) {}

TInventario::~TInventario() = default;

void TInventario::CriarObjetosFilhos() {
    // The list is held by a plain pointer and freed in DestruirObjetosFilhos; creating it again
    // without that call would lose the earlier list.
    FListaComplemento = new TListaFilhos(FConexaoServidor, nullptr,
                                         &TInventarioComplemento::staticMetaObject, this, this);
}

void TInventario::DestruirObjetosFilhos() {
    delete FListaComplemento;
    // Clearing the pointer makes a second call harmless and lets ProcessarFilhos see that there is
    // no list.
    FListaComplemento = nullptr;
}

void TInventario::Ler() {
    TClasseNegocioEscrita::Ler();
    // Uses the taxpayer, establishment and date the object holds at this moment, so it has to come
    // after the base class has read the record.
    CarregaEscrita(cod_fcontribuinte, cod_festabelecimento, dt_inv);
}

void TInventario::ProcessarFilhos() {
    if (FListaComplemento == nullptr)
        return;
    // Only a deletion removes the complements; any other operation goes on to write them.
    if (FTipoOperacao == toExclusao)
        FListaComplemento->ExcluirFilhos();
    else
        FListaComplemento->GravarFilhos();
}

// Copies the dataset's current row into the object. The fields are used without a null test, so
// the dataset must carry each column named here; SQLListaCadastro selects them all. The base class
// is called even when there is no dataset.
void TInventario::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocioEscrita::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    const auto campo = [DataSet](const char* nome) {
        return DataSet->FieldByName(QString::fromLatin1(nome));
    };
    cod_fcontribuinte = campo("COD_FCONTRIBUINTE")->AsString();
    cod_festabelecimento = campo("COD_FESTABELECIMENTO")->AsString();
    cod_fproduto = campo("COD_FPRODUTO")->AsString();
    cod_ftipo_ativ_item = campo("COD_FTIPO_ATIV_ITEM")->AsInteger();
    dt_inv = campo("DT_INV")->AsDateTime().date();
    und_inv = campo("UND_INV")->AsString();
    qtd_und_inv = campo("QTD_UND_INV")->AsFloat();
    qtd_inv = campo("QTD_INV")->AsFloat();
    vl_und = campo("VL_UND")->AsFloat();
    vl_item = campo("VL_ITEM")->AsFloat();
    ind_prop = campo("IND_PROP")->AsString();
    cod_fparticipante = campo("COD_FPARTICIPANTE")->AsString();
    num_ie_participante = campo("NUM_IE_PARTICIPANTE")->AsString();
    txt_compl = campo("TXT_COMPL")->AsString();
    cod_cta = campo("COD_CTA")->AsString();
    cod_fsistema = campo("COD_FSISTEMA")->AsString();
    Fflg_status_reg = campo("FLG_STATUS_REG")->AsInteger();
    mot_inv = campo("MOT_INV")->AsString();
}

// The checks stop at the first failure, so the user sees one message at a time. Their order
// matters up to the fiscal check, which needs the taxpayer, establishment and date already known
// to be filled. The inventory quantity and the values are not tested here, so zero or negative
// ones pass this method.
void TInventario::EfetuarPreValidacao() {
    TClasseNegocioEscrita::EfetuarPreValidacao();
    if (cod_fcontribuinte.trimmed().isEmpty())
        throw EVorstalDBInformation(
            QStringLiteral("O Código do Contribuinte é de preenchimento Obrigatório."));
    if (cod_festabelecimento.trimmed().isEmpty())
        throw EVorstalDBInformation(
            QStringLiteral("O Código do Estabelecimento é de preenchimento Obrigatório."));
    if (cod_fproduto.trimmed().isEmpty())
        throw EVorstalDBInformation(
            QStringLiteral("O Código do Produto é de preenchimento Obrigatório."));
    if (!dt_inv.isValid())
        throw EVorstalDBInformation(
            QStringLiteral("A data do Inventário é de  preenchimento Obrigatório."));
    // Raises a different exception type from the missing-field checks: here the data is complete,
    // but the period does not accept changes.
    if (!FiscalAberto())
        throw EVorstalError(QStringLiteral(
            "A data informada no documento pertence a um período fechado - Operação não "
            "Autorizada!"));
    if (ind_prop.trimmed().isEmpty())
        throw EVorstalDBInformation(
            QStringLiteral("O Indicador de Propriedade é de preenchimento Obrigatório."));
    if (mot_inv.trimmed().isEmpty())
        throw EVorstalDBInformation(
            QStringLiteral("O Motivo do Inventário é de preenchimento Obrigatório."));
    if (qtd_und_inv <= 0)
        throw EVorstalDBInformation(
            QStringLiteral("A quantidade por embalagem deve ser maior que 0(zero)."));
    // The indicator is compared as a number: "1" and "2" require a participant, while "0" does
    // not. Text that is not a number converts to 0 and does not require one either.
    if (ind_prop.trimmed().toInt() > 0 && cod_fparticipante.trimmed().isEmpty())
        throw EVorstalDBInformation(QStringLiteral(
            "O Código do Participante é de preenchimento Obrigatório quando o estoque é de "
            "propriedade ou em propriedade de terceiro."));
    if (cod_fsistema.trimmed().isEmpty())
        throw EVorstalDBInformation(
            QStringLiteral("O Código do Sistema é de preenchimento Obrigatório."));
}

bool TInventario::FiscalAberto() {
    // Outside an import the book's state is loaded anew on each call, so a date or establishment
    // just changed is judged by its own period.
    if (!FFlgIntegracao) {
        CarregaEscrita(cod_fcontribuinte, cod_festabelecimento, dt_inv);
        return flgEscreveFiscal();
    }
    // An import writes many positions of few periods: the fiscal book's answer is kept per
    // taxpayer, establishment and month while the object imports.
    const QString chave = cod_fcontribuinte + QLatin1Char('|') + cod_festabelecimento +
                          QLatin1Char('|') + dt_inv.toString(QStringLiteral("yyyyMM"));
    // The key ends in year and month, so 05/12/2023 and 31/12/2023 share the entry ending in
    // 202312: the first date asks ValidaEscritaFiscal and the second gets the kept answer. A
    // closed period is kept as well as an open one, which is why the search tests for the entry
    // and not for a true value.
    const auto i = FPeriodosFiscais.constFind(chave);
    if (i != FPeriodosFiscais.constEnd())
        return *i;
    const bool aberto = ValidaEscritaFiscal(cod_fcontribuinte, cod_festabelecimento, dt_inv);
    FPeriodosFiscais.insert(chave, aberto);
    return aberto;
}

// Builds the insert straight from the dataset's current row; only the tenant comes from the
// object. EfetuarPreValidacao looks at the object's fields, so a caller that wants its checks must
// first load the row with DataSetToAtributoFixo. Without a dataset the result is an empty text,
// which must not be executed.
QString TInventario::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    if (DataSet == nullptr)
        return QString();
    const auto campo = [DataSet](const char* nome) {
        return DataSet->FieldByName(QString::fromLatin1(nome));
    };
    const auto texto = [&campo](const char* nome) {
        return TConexaoServidor::Texto(campo(nome)->AsString());
    };
    // The type is read as text so that a blank can be told from 0, which is a type in its own
    // right: "0" is written as 0, and a blank or non-numeric text as null.
    const QString tipo = campo("COD_FTIPO_ATIV_ITEM")->AsString().trimmed();
    bool ok = false;
    const qint64 nTipo = tipo.toLongLong(&ok);
    // The values are matched to the columns by position only, so a column added to the list needs
    // its value at the same place in the second list.
    return QStringLiteral(
               "insert into tab_finventario (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fproduto, cod_ftipo_ativ_item, dt_inv, und_inv, qtd_und_inv, qtd_inv, "
               "vl_und, vl_item, ind_prop, cod_fparticipante, num_ie_participante, txt_compl, "
               "cod_cta, cod_fsistema, flg_status_reg, mot_inv, cnpj_licenca) values (") +
           QStringList{texto("COD_FCONTRIBUINTE"),
                       texto("COD_FESTABELECIMENTO"),
                       texto("COD_FPRODUTO"),
                       ok ? QString::number(nTipo) : QStringLiteral("null"),
                       FConexaoServidor->DataToSQL(campo("DT_INV")->AsDateTime().date()),
                       texto("UND_INV"),
                       TConexaoServidor::DecimaisToSQL(campo("QTD_UND_INV")->AsFloat(), 6),
                       TConexaoServidor::DecimaisToSQL(campo("QTD_INV")->AsFloat(), 6),
                       TConexaoServidor::DecimaisToSQL(campo("VL_UND")->AsFloat(), 6),
                       TConexaoServidor::FloatToSQL(campo("VL_ITEM")->AsFloat(), 2),
                       texto("IND_PROP"),
                       texto("COD_FPARTICIPANTE"),
                       texto("NUM_IE_PARTICIPANTE"),
                       texto("TXT_COMPL"),
                       texto("COD_CTA"),
                       texto("COD_FSISTEMA"),
                       texto("FLG_STATUS_REG"),
                       texto("MOT_INV"),
                       TConexaoServidor::Texto(Fcnpj_licenca)}
               .join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

QString TInventario::SQLListaCadastro() {
    // The inner join leaves out positions whose product is not registered for the taxpayer with
    // the same activity type. The filter is by taxpayer and tenant, so the list spans
    // establishments, dates and reasons.
    return QStringLiteral(
               "select i.cod_fcontribuinte, i.cod_festabelecimento, i.cod_fproduto, "
               "i.cod_ftipo_ativ_item, p.des_produto, i.dt_inv, i.mot_inv, i.ind_prop, "
               "i.und_inv, i.qtd_und_inv, i.qtd_inv, i.vl_und, i.vl_item, i.cod_fsistema, "
               "i.cod_fparticipante, i.num_ie_participante, i.txt_compl, i.cod_cta, "
               "i.flg_status_reg from tab_finventario i inner join tab_fproduto p on "
               "p.cod_fproduto = i.cod_fproduto and p.cod_fcontribuinte = i.cod_fcontribuinte "
               "and p.cod_ftipo_ativ_item = i.cod_ftipo_ativ_item "
               "where i.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) +
           FiltroLicenca(Fcnpj_licenca, QStringLiteral("i"));
}

QString TInventario::DescricaoCampo(const QString& NomeCampo) {
    // The table is built once, on the first call. Its keys must be in upper case because the name
    // is converted before the search: "dt_inv" finds "Data do Inventário". An unknown name comes
    // back as it was given.
    static const QHash<QString, QString> descricoes = {
        {QStringLiteral("COD_FCONTRIBUINTE"), QStringLiteral("Contribuinte")},
        {QStringLiteral("COD_FESTABELECIMENTO"), QStringLiteral("Estabelecimento")},
        {QStringLiteral("COD_FPRODUTO"), QStringLiteral("Cód. Produto")},
        {QStringLiteral("COD_FTIPO_ATIV_ITEM"), QStringLiteral("Tipo Atividade")},
        {QStringLiteral("DT_INV"), QStringLiteral("Data do Inventário")},
        {QStringLiteral("UND_INV"), QStringLiteral("Unidade Inventário")},
        {QStringLiteral("QTD_UND_INV"), QStringLiteral("Qtde Embalagem")},
        {QStringLiteral("QTD_INV"), QStringLiteral("Qtde")},
        {QStringLiteral("VL_UND"), QStringLiteral("Valor Unidade")},
        {QStringLiteral("VL_ITEM"), QStringLiteral("Valor Item")},
        {QStringLiteral("IND_PROP"), QStringLiteral("Propriedade/Posse")},
        {QStringLiteral("COD_FPARTICIPANTE"), QStringLiteral("Participante")},
        {QStringLiteral("NUM_IE_PARTICIPANTE"), QStringLiteral("IE Participante")},
        {QStringLiteral("TXT_COMPL"), QStringLiteral("Complemento")},
        {QStringLiteral("COD_CTA"), QStringLiteral("Código Conta Contabil")},
        {QStringLiteral("COD_FSISTEMA"), QStringLiteral("Código Sistema")},
        {QStringLiteral("FLG_STATUS_REG"), QStringLiteral("Status do Registro")},
        {QStringLiteral("MOT_INV"), QStringLiteral("Motivo do inventário")},
        {QStringLiteral("DES_PRODUTO"), QStringLiteral("Produto")},
    };
    return descricoes.value(NomeCampo.toUpper(), NomeCampo);
}

QString TInventario::FormatoCampo(const QString& NomeCampo) {
    // An empty result means the column has no format of its own here, and FormatarCampoDataSet
    // then leaves the field as the base class set it. The unit value shows six decimals against
    // two for the item value.
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("DT_INV"))
        return QStringLiteral("DD/MM/YYYY");
    if (n == QLatin1String("QTD_UND_INV") || n == QLatin1String("QTD_INV"))
        return QStringLiteral("#,##0.000");
    if (n == QLatin1String("VL_UND"))
        return QStringLiteral("#,##0.000000");
    if (n == QLatin1String("VL_ITEM"))
        return QStringLiteral("#,##0.00");
    return QString();
}

QString TInventario::RetornarDescCampo(const QString& NomeCampo) {
    return DescricaoCampo(NomeCampo);
}

void TInventario::FormatarCampoDataSet(TField* Campo) {
    // The base class goes first so that a format defined for an inventory column replaces whatever
    // it set.
    TClasseNegocioEscrita::FormatarCampoDataSet(Campo);
    if (Campo == nullptr)
        return;
    const QString formato = FormatoCampo(Campo->FieldName());
    if (!formato.isEmpty())
        Campo->SetDisplayFormat(formato);
}

QDate TInventario::PegarDatadoUltimoInventario() {
    // The date is sought in three steps: the query, the server's date and finally this computer's
    // clock. A standard exception in either of the first two leads to the next, so a database
    // failure is not reported to the caller, who still gets a date.
    try {
        TClientDataSet ds;
        // An aggregate without group by returns one row even when nothing matches, so a taxpayer
        // with no inventory gets the server's current date from the coalesce. The search is by
        // taxpayer, over all establishments and reasons.
        FConexaoServidor->AbrirSQL(
            QStringLiteral("select coalesce(max(dt_inv), cast(clock_timestamp() as date)) as "
                           "data_ultimo_inventario from ") +
                PegarNomeTabelaSQL() + QStringLiteral(" where cod_fcontribuinte = ") +
                TConexaoServidor::Texto(cod_fcontribuinte) + FiltroLicenca(Fcnpj_licenca),
            ds);
        ds.First();
        const QDate d =
            ds.FieldByName(QStringLiteral("DATA_ULTIMO_INVENTARIO"))->AsDateTime().date();
        if (d.isValid())
            return d;
    } catch (const std::exception&) {
        // The server's date below.
    }
    try {
        return FConexaoServidor->PegarDataServidorBD();
    } catch (const std::exception&) {
        // Last resort when the server cannot be asked; this date depends on the local clock.
        return QDate::currentDate();
    }
}

QString TInventario::MotivoSQL(const QString& Motivo) {
    // Brings a numeric reason of up to two characters to the two-digit form the lookups compare
    // with: "1" and "01" both give '01'. Anything else, such as "123", "A" or a blank, is only
    // trimmed and quoted.
    const QString m = Motivo.trimmed();
    bool ok = false;
    const int n = m.toInt(&ok);
    if (ok && n >= 0 && m.size() <= 2)
        return TConexaoServidor::Texto(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    return TConexaoServidor::Texto(m);
}

QString TInventario::SQLComboInventario(const QString& contribuinte, const QString& Estabelecimento,
                                        const QDate& dtaPeriodo, const QString& /*valor*/,
                                        TConexaoServidor* Conexao) {
    // Lists inventories of any reason in the 18 months up to the date. The typed text is ignored,
    // so it does not narrow the list.
    return ConsultaInventarios(contribuinte, Estabelecimento, DezoitoMeses(dtaPeriodo, Conexao),
                               Conexao);
}

QString TInventario::SQLComboInventario01(const QString& contribuinte,
                                          const QString& Estabelecimento, const QDate& dtaPeriodo,
                                          const QString& /*valor*/, TConexaoServidor* Conexao) {
    // The same 18 months, restricted to reason 01. The condition compares text, so the leading
    // zero is needed.
    return ConsultaInventarios(
        contribuinte, Estabelecimento,
        DezoitoMeses(dtaPeriodo, Conexao) + QStringLiteral(" AND i.mot_inv = '01'"), Conexao);
}

QString TInventario::SQLComboInventario0204(const QString& contribuinte,
                                            const QString& Estabelecimento, const QDate& dtaPeriodo,
                                            const QString& /*valor*/, TConexaoServidor* Conexao) {
    // The same 18 months, restricted to reasons 02 and 04.
    return ConsultaInventarios(
        contribuinte, Estabelecimento,
        DezoitoMeses(dtaPeriodo, Conexao) + QStringLiteral(" AND i.mot_inv in('02','04')"),
        Conexao);
}

QString TInventario::SQLComboInventario2(const QString& contribuinte,
                                         const QString& Estabelecimento, const QDate& dtaPeriodo,
                                         const QString& /*valor*/, const QString& Motivo,
                                         TConexaoServidor* Conexao) {
    // Here the range is the calendar month of the date, not the 18 months before it. For
    // 15/02/2024 it starts on 01/02/2024; one month later less one day gives 29/02/2024, so leap
    // years and short months need no special case. A blank reason lists them all.
    const QDate inicio(dtaPeriodo.year(), dtaPeriodo.month(), 1);
    QString condicao = QStringLiteral(" and i.dt_inv between ") + Conexao->DataToSQL(inicio) +
                       QStringLiteral(" and ") +
                       Conexao->DataToSQL(inicio.addMonths(1).addDays(-1));
    if (!Motivo.trimmed().isEmpty())
        condicao += QStringLiteral(" AND i.mot_inv = ") + MotivoSQL(Motivo);
    return ConsultaInventarios(contribuinte, Estabelecimento, condicao, Conexao);
}

QString TInventario::SQLComboTiposProduto(const QString& /*valor*/) {
    // The key is the bare code, which is the form FiltroLivro accepts as type; the description,
    // with its code and dash, would be refused there. The list is ordered by the code, and the
    // typed text is ignored.
    return QStringLiteral(
        " SELECT COD_FTIPO_ATIV_ITEM AS CHAVE_COMBO,  concat(COD_FTIPO_ATIV_ITEM, ' - ', "
        "DES_TIPO_ATIV_ITEM) AS DESC_COMBO FROM TAB_FTIPO_ATIV_ITEM order by 1 ");
}

namespace {

// In development the book's statements are also left in files, to be run by hand.
QString SalvarSQLLivro(const QString& sql, const char* arquivo) {
    // The statement is returned unchanged whether or not it was saved, so the book's methods can
    // wrap their result in this call.
    if (FuncoesBasicas::IDECarregado())
        FuncoesBasicas::SaveSQLtoFileText(sql, QString(), QLatin1String(arquivo));
    return sql;
}

}  // namespace

QString TInventario::SQLInventarioRelatorio(const QString& contribuinte,
                                            const QString& estabelecimento,
                                            const QString& motivoinventario,
                                            const QString& tipoproduto, const QDate& dtPeriodo,
                                            TConexaoServidor* Conexao) {
    // One line per position, with the taxes rounded as the summaries add them. The participant's
    // state registration is shown only for ownership indicator 1 and is an empty text otherwise.
    // The source already fixes one date, so the lines are in effect ordered by NCM and product; a
    // position without a registered product has a null NCM, which PostgreSQL sorts last.
    return SalvarSQLLivro(
        QStringLiteral(
            "select i.dt_inv, p.cod_fncm as ncm, i.cod_fproduto as cod, p.des_produto as des, "
            "i.ind_prop, tai.des_tipo_ativ_item as grupo_item, i.und_inv as und, "
            "i.qtd_inv as qtd, i.vl_und as unidade, i.vl_item as parcial, %1 as icms_rec, "
            "%2 as pis, %3 as cofins, case when i.ind_prop = '1' then i.num_ie_participante "
            "else '' end as ie_participante")
                .arg(kIcmsLinha, kPisLinha, kCofinsLinha) +
            OrigemLivro(contribuinte, estabelecimento, motivoinventario, tipoproduto, dtPeriodo,
                        Conexao) +
            QStringLiteral(" order by i.dt_inv, p.cod_fncm, i.cod_fproduto"),
        "LivroRegInventario.sql");
}

QString TInventario::SQLInventarioRelatorioResumo(
    const QString& contribuinte, const QString& estabelecimento, const QString& motivoinventario,
    const QString& tipoproduto, const QDate& dtPeriodo, TConexaoServidor* Conexao) {
    // Takes the same source and arguments as the detail, so its sums match the lines printed
    // there. Lines are grouped by the type's description, so types with equal descriptions share
    // one line.
    return SalvarSQLLivro(
        QStringLiteral("select tai.des_tipo_ativ_item as grupo_item, ") + kSomasLivro +
            OrigemLivro(contribuinte, estabelecimento, motivoinventario, tipoproduto, dtPeriodo,
                        Conexao) +
            QStringLiteral(" group by tai.des_tipo_ativ_item order by tai.des_tipo_ativ_item"),
        "LivroRegInventarioResumo.sql");
}

QString TInventario::SQLInventarioRelatorioPropriedade(
    const QString& contribuinte, const QString& estabelecimento, const QString& motivoinventario,
    const QString& tipoproduto, const QDate& dtPeriodo, TConexaoServidor* Conexao) {
    // The same sums split by ownership indicator; for equal arguments the groups add up to the
    // same totals as the summary by type.
    return SalvarSQLLivro(QStringLiteral("select i.ind_prop, ") + kSomasLivro +
                              OrigemLivro(contribuinte, estabelecimento, motivoinventario,
                                          tipoproduto, dtPeriodo, Conexao) +
                              QStringLiteral(" group by i.ind_prop order by i.ind_prop"),
                          "LivroRegInventarioResumo.sql");
}
