/*
 * Has a database procedure generate a store's inventory for a requested value, loads the result
 * for display, writes it over the stored positions and exports those to a text file. The parameter
 * fields feed the SQL builders, so they must stay the same from one step to the next.
 * ImportarInventarioAjustado comes first, since IncluirInventarioLedravon needs its open dataset
 * and its total. The write itself reads the source tables again rather than the dataset, and the
 * export reads what is stored in tab_finventario.
 */
#include "U_ImportaInventarioAjustado.h"

#include <QDir>
#include <QStringList>
#include <cmath>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_DataSetToCSVVorstal.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_Inventario.h"
#include "U_VorstalException.h"

namespace {

// The user code under which the ERP's procedure leaves the generated rows.
const QString kUsuarioERP = QStringLiteral("XXX");

const QString kSemInventario = QStringLiteral(
    "Nâo existe nenhum registro de Inventario. Primeiramente deve-se gerar o Inventario.");

// Without DM_Dados the licence is an empty text instead of a null access.
QString LicencaDoLoginGerador() {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString();
}

// Works in whole cents so that differences are exact. The rounding matters: 0.29 * 100.0 is
// slightly below 29 in a double, and a plain cast would give 28.
qint64 Centavos(double Valor) {
    return std::llround(Valor * 100.0);
}

// The establishment lookup of the ERP's stores, under an extra condition.
QString ConsultaLojas(const QString& contribuinte, const QString& condicao) {
    // The condition goes into the statement as it is, between the where and the order by, so a
    // caller must start it with " and " and quote its values beforehand. The inner join leaves out
    // establishments that have no store of type 'L' in rclojas.
    return QStringLiteral(
               "select s.cod_festabelecimento as chave_combo, concat(s.cod_festabelecimento, "
               "' - ', s.nom_estabelecimento, ' - Perfil ', s.flg_perfil) as desc_combo, "
               "s.num_ie_estabelecimento, s.cod_fcontribuinte, s.cod_festabelecimento, "
               "L.lj_associacao, L.lj_codig from tab_festabelecimento s inner join rclojas L on "
               "(L.lj_cgc = s.cod_festabelecimento and L.lj_tipo = 'L') "
               "where s.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(contribuinte) +
           FiltroLicenca(LicencaDoLoginGerador(), QStringLiteral("s")) + condicao +
           QStringLiteral(" order by s.cod_festabelecimento");
}

}  // namespace

TImportaInventarioAjustado::TImportaInventarioAjustado(TConexaoServidor* ConexaoServidor,
                                                       QObject* parent)
    : TClasseBasicaConexao(ConexaoServidor, parent),
      FDataSetControle(std::make_unique<TClientDataSet>()),
      FInventario(TClasseNegocio::Novo<TInventario>(ConexaoServidor)) {
    // The licence is taken once, at construction, so the login must already be loaded when the
    // object is created. ConsultaLojas, by contrast, reads it again on each call.
    cnpj_licenca = LicencaDoLoginGerador();
}

TImportaInventarioAjustado::~TImportaInventarioAjustado() = default;

// In PostgreSQL to_regclass gives null for an unknown table instead of raising an error, so the
// question can be asked on a database without the ERP. Only rclojas is looked for.
bool TImportaInventarioAjustado::ObjetosERPExistem() {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(
        QStringLiteral("select case when to_regclass('rclojas') is null then 0 else 1 end as "
                       "existe"),
        ds);
    ds.First();
    return !ds.IsEmpty() && ds.Fields(0)->AsInteger() == 1;
}

// Stops at the first missing parameter, before anything runs in the database. The numeric ones
// must be above zero, so a field left at 0 counts as not filled in.
void TImportaInventarioAjustado::ValidarParametros() {
    if (flg_motivo_inventario.trimmed().isEmpty())
        throw EVorstalException(
            QStringLiteral("O Motivo de Inventário é de Preenchimento Obrigatório."));
    if (cod_fcontribuinte.trimmed().isEmpty())
        throw EVorstalException(QStringLiteral("O Contribuinte é de Preenchimento Obrigatório."));
    if (cod_festabelecimento.trimmed().isEmpty())
        throw EVorstalException(
            QStringLiteral("O Estabelecimento é de Preenchimento Obrigatório."));
    if (!dta_inventario.isValid())
        throw EVorstalException(
            QStringLiteral("A Data do Inventário é de Preenchimento Obrigatório."));
    if (vlr_inventario_ajustado <= 0)
        throw EVorstalException(
            QStringLiteral("O Valor do Intentário Ajustado é de Preenchimento Obrigatório."));
    if (lj_associacao <= 0)
        throw EVorstalException(
            QStringLiteral("A Associação Tarquelo é de Preenchimento Obrigatório."));
    if (lj_codig <= 0)
        throw EVorstalException(
            QStringLiteral("O Código da Loja Tarquelo é de Preenchimento Obrigatório."));
}

// The arguments are matched by position: association, store, date as dd/MM/yyyy text, user mark
// and value with two decimals. Their order must follow the procedure's own.
void TImportaInventarioAjustado::ExecutarProcedureInventario() {
    FConexaoServidor->ExecutarProcedure(
        QStringLiteral("estoq_inventario"),
        QVariantList{lj_associacao, lj_codig, dta_inventario.toString(QStringLiteral("dd/MM/yyyy")),
                     kUsuarioERP, TConexaoServidor::FloatToSQL(vlr_inventario_ajustado, 2)});
    // The generated rows are committed at once, so a later rollback in IncluirInventarioLedravon
    // does not undo them and the write can be tried again.
    FConexaoServidor->CommitTransaction();
}

// The procedure must run before the select, which reads the rows it leaves. The formats are
// applied after the opening, when the dataset has its columns, and the total is taken from the
// same select, so it matches the rows on display.
void TImportaInventarioAjustado::ImportarInventarioAjustado() {
    ValidarParametros();
    ExecutarProcedureInventario();
    FConexaoServidor->AbrirSQL(SQLInventarioTarquelo(), *FDataSetControle);
    FormatarCamposDataSetControle();
    Fvlr_total_inventario = PegarTotalInventario();
}

// The database does the adding. A sum without grouping returns one row even when there is nothing
// to add, its value then being null, so an empty inventory does not show as an empty result.
double TImportaInventarioAjustado::PegarTotalInventario() {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(SQLTotalInventario(), ds);
    ds.First();
    return ds.IsEmpty() ? 0.0 : ds.Fields(0)->AsFloat();
}

// Reuses the masks of TInventario, so the generated rows look like the stored ones.
void TImportaInventarioAjustado::FormatarCamposDataSetControle() {
    for (int i = 0; i < FDataSetControle->FieldCount(); ++i)
        FInventario->FormatarCampoDataSet(FDataSetControle->Fields(i));
}

// Returns one sentence for the products and one for the units, or an empty text when nothing is
// missing, which the caller takes as leave to write. Product 10 and unit CX missing give "Produtos
// não cadastrados: 10. Unidades não cadastradas: CX."
QString TImportaInventarioAjustado::CadastrosAusentes() {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(SQLCadastrosAusentes(), ds);
    QStringList produtos, unidades;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QString codigo = ds.FieldByName(QStringLiteral("CODIGO"))->AsString();
        if (ds.FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("Produto"))
            produtos << codigo;
        else
            unidades << codigo;
    }
    QString texto;
    if (!produtos.isEmpty())
        texto += QStringLiteral("Produtos não cadastrados: ") +
                 produtos.join(QStringLiteral(", ")) + QLatin1Char('.');
    if (!unidades.isEmpty())
        texto += (texto.isEmpty() ? QString() : QStringLiteral(" ")) +
                 QStringLiteral("Unidades não cadastradas: ") +
                 unidades.join(QStringLiteral(", ")) + QLatin1Char('.');
    return texto;
}

void TImportaInventarioAjustado::IncluirInventarioLedravon() {
    // An inactive or empty dataset means that no import has run or that it found nothing; going on
    // would delete the stored inventory and put nothing in its place.
    if (!FDataSetControle->Active() || FDataSetControle->IsEmpty())
        throw EVorstalAlert(kSemInventario);
    // Asked before the transaction's first delete, so a refusal leaves the stored inventory
    // untouched.
    const QString ausentes = CadastrosAusentes();
    if (!ausentes.isEmpty())
        throw EVorstalAlert(
            QStringLiteral("O Inventário não foi gravado: há itens sem cadastro no Ledravon. ") +
            ausentes);
    // The same list names the target columns and the selected ones, so the two always line up. A
    // column added here must also be produced by SQLInventarioTarquelo under the same name.
    static const QString colunas = QStringLiteral(
        "cod_fcontribuinte, cod_festabelecimento, cod_fproduto, dt_inv, und_inv, qtd_und_inv, "
        "qtd_inv, vl_und, vl_item, ind_prop, cod_fparticipante, num_ie_participante, txt_compl, "
        "cod_cta, cod_fsistema, flg_status_reg, mot_inv, cod_ftipo_ativ_item");
    // Deletes, insert and adjustment stand or fall together: a failure in one of them brings the
    // old positions back.
    try {
        // The complements of the replaced positions go with them.
        FConexaoServidor->ExecutarSQL(QStringLiteral("delete from tab_finventario_complemento") +
                                      CondicaoInventario());
        // The old positions must go before the insert, otherwise a second write for the same date
        // and reason would add to them instead of replacing them.
        FConexaoServidor->ExecutarSQL(SQLExcluirInventario());
        FConexaoServidor->ExecutarSQL(QStringLiteral("insert into tab_finventario (") + colunas +
                                      QStringLiteral(", cnpj_licenca) select ") + colunas +
                                      QStringLiteral(", ") + TConexaoServidor::Texto(cnpj_licenca) +
                                      QStringLiteral(" from (") + SQLInventarioTarquelo() +
                                      QStringLiteral(") origem"));
        // Runs after the insert because it corrects a stored row, and before the commit so that
        // the unadjusted sum is never committed.
        AjustarDiferencaMaiorItem();
        FConexaoServidor->CommitTransaction();
    } catch (...) {
        FConexaoServidor->RollBackTransaction();
        // The original exception goes on to the caller after the rollback, with its type and
        // message intact.
        throw;
    }
}

// Item values are rounded one by one, so their sum can miss the requested value by some cents. The
// whole difference goes to the item of highest value: with 1000.00 requested and 999.97 summed, an
// item of 250.00 becomes 250.03, and with a quantity of 10 its unit value becomes 25.003.
void TImportaInventarioAjustado::AjustarDiferencaMaiorItem() {
    const qint64 diferenca = Centavos(vlr_inventario_ajustado) - Centavos(Fvlr_total_inventario);
    if (diferenca == 0)
        return;
    TClientDataSet maior;
    // Equal values are settled by the product code, so the same data leads to the same item being
    // chosen.
    FConexaoServidor->AbrirSQL(
        QStringLiteral("select i.cod_fproduto, i.cod_ftipo_ativ_item, i.ind_prop, i.vl_item, "
                       "i.qtd_inv from tab_finventario i where i.cod_fcontribuinte = ") +
            TConexaoServidor::Texto(cod_fcontribuinte) +
            QStringLiteral(" and i.cod_festabelecimento = ") +
            TConexaoServidor::Texto(cod_festabelecimento) + QStringLiteral(" and i.dt_inv = ") +
            FConexaoServidor->DataToSQL(dta_inventario) + QStringLiteral(" and i.mot_inv = ") +
            TConexaoServidor::Texto(flg_motivo_inventario) +
            QStringLiteral(" order by i.vl_item desc, i.cod_fproduto limit 1"),
        maior);
    if (maior.IsEmpty())
        return;
    maior.First();
    const qint64 item =
        Centavos(maior.FieldByName(QStringLiteral("VL_ITEM"))->AsFloat()) + diferenca;
    const double vlItem = double(item) / 100.0;
    const double qtd = maior.FieldByName(QStringLiteral("QTD_INV"))->AsFloat();
    // The unit value is derived again from the corrected item value so that the two agree; a
    // quantity of zero gives 0 instead of a division by zero.
    const double vlUnd = qtd > 0 ? vlItem / qtd : 0.0;
    // The product, item type and ind_prop of the chosen row are added to the inventory's keys, so
    // that other items do not receive the corrected value.
    FConexaoServidor->ExecutarSQL(
        QStringLiteral("update tab_finventario set vl_item = ") +
        TConexaoServidor::FloatToSQL(vlItem, 2) + QStringLiteral(", vl_und = ") +
        TConexaoServidor::DecimaisToSQL(vlUnd, 6) + QStringLiteral(" where cod_fcontribuinte = ") +
        TConexaoServidor::Texto(cod_fcontribuinte) +
        QStringLiteral(" and cod_festabelecimento = ") +
        TConexaoServidor::Texto(cod_festabelecimento) + QStringLiteral(" and cod_fproduto = ") +
        TConexaoServidor::Texto(maior.FieldByName(QStringLiteral("COD_FPRODUTO"))->AsString()) +
        QStringLiteral(" and cod_ftipo_ativ_item = ") +
        QString::number(maior.FieldByName(QStringLiteral("COD_FTIPO_ATIV_ITEM"))->AsInteger()) +
        QStringLiteral(" and dt_inv = ") + FConexaoServidor->DataToSQL(dta_inventario) +
        QStringLiteral(" and mot_inv = ") + TConexaoServidor::Texto(flg_motivo_inventario) +
        QStringLiteral(" and ind_prop = ") +
        TConexaoServidor::Texto(maior.FieldByName(QStringLiteral("IND_PROP"))->AsString()));
    // Keeps the total in step with the stored rows: it now equals the requested value in cents.
    Fvlr_total_inventario = double(Centavos(Fvlr_total_inventario) + diferenca) / 100.0;
}

// The name carries the year and month but not the day: establishment 0001 on 31 December 2024
// gives Inventario_0001202412.txt. Spaces in the code become underscores.
QString TImportaInventarioAjustado::NomeArquivoExportacao() const {
    return QStringLiteral("Inventario_") +
           QString(cod_festabelecimento).replace(QLatin1Char(' '), QLatin1Char('_')) +
           dta_inventario.toString(QStringLiteral("yyyyMM")) + QStringLiteral(".txt");
}

// Exports the stored positions, not the dataset on display, so an import that has not been written
// does not appear in the file. Returns the full path of the file.
QString TImportaInventarioAjustado::ExportarInventario(const QString& Pasta) {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(SQLInventarioLedravon(), ds);
    // A blank folder means the current directory of the process.
    const QDir pasta(Pasta.trimmed().isEmpty() ? QDir::currentPath() : Pasta);
    const QString caminho = pasta.filePath(NomeArquivoExportacao());
    TDataSetToCSVVorstal csv;
    csv.SetDataSet(&ds);
    csv.SetCaractereSeparador(QStringLiteral(";"));
    csv.SetPathDestino(caminho);
    try {
        csv.ExportarStringBuilder();
    } catch (const std::runtime_error& e) {
        // The path is added to the message so the user knows which file failed; exceptions not
        // derived from std::runtime_error pass through unchanged.
        throw EVorstalError(QStringLiteral("Não foi possível gravar o arquivo ") + caminho +
                            QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
    return caminho;
}

// The common source of the display, the total, the registration check and the insert, so a change
// here reaches all four. Rows are picked by store, association and the mark in kUsuarioERP. The
// nullif turns a zero quantity into a null unit value instead of a division error, and the casts
// give the bare literals and nulls a definite type.
QString TImportaInventarioAjustado::SQLInventarioTarquelo() {
    return QStringLiteral("select ") + TConexaoServidor::Texto(cod_fcontribuinte) +
           QStringLiteral("::varchar as cod_fcontribuinte, ") +
           TConexaoServidor::Texto(cod_festabelecimento) +
           QStringLiteral(
               "::varchar as cod_festabelecimento, ei.pr_codint::text as cod_fproduto, "
               "ei.data as dt_inv, p.uni_venda as und_inv, p.pr_qtde_caixa as qtd_und_inv, "
               "ei.qtde as qtd_inv, round(ei.valor / nullif(ei.qtde, 0), 6) as vl_und, "
               "round(ei.valor, 2) as vl_item, '0'::varchar as ind_prop, "
               "null::varchar as cod_fparticipante, null::varchar as num_ie_participante, "
               "null::varchar as txt_compl, null::varchar as cod_cta, "
               "'TARQUELO01'::varchar as cod_fsistema, 0 as flg_status_reg, ") +
           TConexaoServidor::Texto(flg_motivo_inventario) +
           QStringLiteral(
               "::varchar as mot_inv, 0 as cod_ftipo_ativ_item from estoque_inventario ei "
               "inner join rclojas L on (L.lj_codig = ei.lj_codig and L.lj_associacao = "
               "ei.lj_associacao and L.lj_tipo = 'L') inner join produt p on (p.lj_associacao = "
               "ei.lj_associacao and p.pr_codint = ei.pr_codint) where ei.lj_codig = ") +
           QString::number(lj_codig) + QStringLiteral(" and ei.usua_inc = ") +
           TConexaoServidor::Texto(kUsuarioERP) + QStringLiteral(" and ei.lj_associacao = ") +
           QString::number(lj_associacao);
}

QString TImportaInventarioAjustado::SQLExcluirInventario() {
    return QStringLiteral("delete from tab_finventario") + CondicaoInventario();
}

// Both deletes use this condition, so the complements removed are those of the same positions. It
// begins with a space because it is joined directly to the table name.
QString TImportaInventarioAjustado::CondicaoInventario() const {
    return QStringLiteral(" where cod_fcontribuinte = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) +
           QStringLiteral(" and cod_festabelecimento = ") +
           TConexaoServidor::Texto(cod_festabelecimento) + QStringLiteral(" and dt_inv = ") +
           FConexaoServidor->DataToSQL(dta_inventario) + QStringLiteral(" and mot_inv = ") +
           TConexaoServidor::Texto(flg_motivo_inventario);
}

// Adds values already rounded to two decimals per row, so the total is that of the rows to be
// inserted and not of the raw ERP values.
QString TImportaInventarioAjustado::SQLTotalInventario() {
    return QStringLiteral(" select sum(aux.vl_item) as vlr_total_inventario from (") +
           SQLInventarioTarquelo() + QStringLiteral(") aux ");
}

// Products are looked for with cod_ftipo_ativ_item = 0, the type that the source select gives each
// row, so the two must change together. A null unit is not reported as missing. The word 'Produto'
// in the first column is what CadastrosAusentes tests, and the final order puts products before
// units.
QString TImportaInventarioAjustado::SQLCadastrosAusentes() {
    const QString contribuinte = TConexaoServidor::Texto(cod_fcontribuinte);
    return QStringLiteral("select distinct 'Produto' as tipo, o.cod_fproduto as codigo from (") +
           SQLInventarioTarquelo() +
           QStringLiteral(
               ") o where not exists (select 1 from tab_fproduto p where "
               "p.cod_fcontribuinte = ") +
           contribuinte +
           QStringLiteral(
               " and p.cod_fproduto = o.cod_fproduto and p.cod_ftipo_ativ_item = 0) "
               "union select distinct 'Unidade', o.und_inv from (") +
           SQLInventarioTarquelo() +
           QStringLiteral(
               ") o where o.und_inv is not null and not exists (select 1 from "
               "tab_funidade u where u.cod_fcontribuinte = ") +
           contribuinte + QStringLiteral(" and u.cod_funidade = o.und_inv) order by 1, 2");
}

// The ctid is the row's physical address in PostgreSQL and serves as a row identifier only until
// the row is next updated. The inner join leaves out positions whose product is not registered
// under the same taxpayer and item type. The highest values come first.
QString TImportaInventarioAjustado::SQLInventarioLedravon() {
    return QStringLiteral(
               "select lista_aux.* from (select i.ctid::text as idx, i.cod_fcontribuinte, "
               "i.cod_festabelecimento, i.cod_fproduto, i.cod_ftipo_ativ_item, p.des_produto, "
               "i.dt_inv, i.mot_inv, i.ind_prop, i.und_inv, i.qtd_und_inv, i.qtd_inv, i.vl_und, "
               "i.vl_item, i.cod_fsistema, i.cod_fparticipante, i.num_ie_participante, "
               "i.txt_compl, i.cod_cta, i.flg_status_reg from tab_finventario i inner join "
               "tab_fproduto p on p.cod_fproduto = i.cod_fproduto and p.cod_fcontribuinte = "
               "i.cod_fcontribuinte and p.cod_ftipo_ativ_item = i.cod_ftipo_ativ_item "
               "where i.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) +
           QStringLiteral(" and i.cod_festabelecimento = ") +
           TConexaoServidor::Texto(cod_festabelecimento) + QStringLiteral(" and i.mot_inv = ") +
           TConexaoServidor::Texto(flg_motivo_inventario) +
           FiltroLicenca(cnpj_licenca, QStringLiteral("i")) +
           QStringLiteral(") lista_aux where lista_aux.dt_inv = ") +
           FConexaoServidor->DataToSQL(dta_inventario) +
           QStringLiteral(" order by lista_aux.vl_item desc, lista_aux.cod_fproduto");
}

QString TImportaInventarioAjustado::SQLComboEstabelecimento(const QString& contribuinte,
                                                            const QString& valor) {
    // A text without a percent sign is searched for anywhere in the description: loja becomes
    // %LOJA%. One that has the sign is kept as typed, so 12% finds only descriptions starting with
    // 12. Both sides are upper-cased, which makes the search ignore case.
    const QString padrao = valor.contains(QLatin1Char('%'))
                               ? valor
                               : QStringLiteral("%") + valor + QStringLiteral("%");
    return ConsultaLojas(contribuinte,
                         QStringLiteral(" and upper(concat(s.cod_festabelecimento, ' - ', "
                                        "s.nom_estabelecimento, ' - Perfil ', s.flg_perfil)) "
                                        "like ") +
                             TConexaoServidor::Texto(padrao.toUpper()));
}

// Finds one establishment by its exact code, with the same columns as the text search, so both
// results can feed the same combo.
QString TImportaInventarioAjustado::SQLComboEstabelecimentoChave(const QString& contribuinte,
                                                                 const QString& valor) {
    return ConsultaLojas(contribuinte, QStringLiteral(" and s.cod_festabelecimento = ") +
                                           TConexaoServidor::Texto(valor));
}
