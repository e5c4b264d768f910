// Items stored before the item value meant the goods' gross value: the rows of own and received
// NF-e (value net of discount, freight in), of EFD files (net of discount) and of staged NF-e
// are turned to the gross value where their document shows beyond doubt how they were stored;
// a document edited since, an ERP document and a case the old rule cannot tell apart are left.

#include <QFile>
#include <tuple>

#include "CaminhosTeste.h"
#include "TesteEntradaXml.h"

using namespace TesteEntradaXml;

namespace {

class ValorItemBrutoMigracao : public EntradaXml {
  protected:
    // A document of the system with its header amounts and one item.
    void Documento(int numero, const char* sistema, const char* tipo, const char* emitente,
                   double merc, double desconto, double frete, double item, double descontoItem,
                   double freteItem) {
        Executar(QStringLiteral(
                     "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
                     "cod_fdocto_fiscal, flg_docto_fiscal, flg_emitente, cod_fparticipante, "
                     "cod_fsistema, chv_escrita, cod_fmodelo, chv_nfe, num_docto_fiscal, "
                     "vlr_merc_serv, vlr_desconto, vlr_frete, cnpj_licenca) VALUES ('%1', '%2', "
                     "%3, '%4', '%5', '%6', '%7', 202403, '55', 'K%3', %3, %8, %9, %10, '%11');"
                     "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, "
                     "cod_festabelecimento, cod_fdocto_fiscal, flg_docto_fiscal, "
                     "cod_fparticipante, cod_fsistema, chv_escrita, cod_fdocto_fiscal_item, "
                     "vlr_item, vlr_desconto, vlr_frete, cnpj_licenca) VALUES ('%1', '%2', %3, "
                     "'%4', '%6', '%7', 202403, 1, %12, %13, %14, '%11')")
                     .arg(kContribImp, kEstabImp, QString::number(numero), QLatin1String(tipo),
                          QLatin1String(emitente), kFornecedorEnt, QLatin1String(sistema))
                     .arg(merc)
                     .arg(desconto)
                     .arg(frete)
                     .arg(kLicencaImp)
                     .arg(item)
                     .arg(descontoItem)
                     .arg(freteItem));
    }
    QString Item(int numero) {
        return Valor(QStringLiteral("select vlr_item::text from tab_fdocto_fiscal_item where "
                                    "cod_fdocto_fiscal = %1")
                         .arg(numero));
    }
};

TEST_F(ValorItemBrutoMigracao, LinhasAntigasVoltamAoValorBruto) {
    const struct {
        int numero;
        const char *sistema, *tipo, *emitente;
        double merc, desconto, frete, item, descontoItem, freteItem;
        const char* esperado;
    } casos[] = {
        // NF-e of own issue: vProd 500, vDesc 10, vFrete 5 stored as 495.
        {9101, "VOLMERIK  ", "3", "0", 500, 10, 5, 495, 10, 5, "500.00"},
        // Received NF-e booked: vProd 100, vFrete 5 stored as 105.
        {9102, "VOLMERIK  ", "2", "1", 100, 0, 5, 105, 0, 5, "100.00"},
        // An item edited since: it no longer adds up to its header.
        {9103, "VOLMERIK  ", "3", "0", 500, 10, 5, 480, 10, 5, "480.00"},
        // Discount equal to freight: old and new rule give the same sum.
        {9104, "VOLMERIK  ", "3", "0", 100, 5, 5, 100, 5, 5, "100.00"},
        // EFD ICMS/IPI file: VL_ITEM 480, VL_DESC 2 stored as 478 (the freight on the header).
        {9105, "TARQUELO01", "2", "1", 480, 2, 9.9, 478, 2, 0, "480.00"},
        // ERP file of the same system, already gross.
        {9106, "TARQUELO01", "2", "1", 480, 2, 0, 480, 2, 0, "480.00"},
    };
    c_->StartTransaction();
    for (const auto& c : casos)
        Documento(c.numero, c.sistema, c.tipo, c.emitente, c.merc, c.desconto, c.frete, c.item,
                  c.descontoItem, c.freteItem);
    // A received NF-e still staged: vProd 200, vDesc 20 stored as 180.
    Executar(QStringLiteral(
                 "INSERT INTO tab_edocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
                 "cod_edocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
                 "chv_escrita, chv_nfe, vlr_merc_serv, vlr_desconto, vlr_frete, cnpj_licenca) "
                 "VALUES ('%1', '%2', 9107, '2', '%3', 'VOLMERIK  ', 202403, 'K9107', 200, 20, "
                 "0, '%4');"
                 "INSERT INTO tab_edocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
                 "cod_edocto_fiscal, flg_docto_fiscal, cod_edocto_fiscal_item, vlr_item, "
                 "vlr_desconto, vlr_frete, cnpj_licenca) VALUES ('%1', '%2', 9107, '2', 1, 180, "
                 "20, 0, '%4')")
                 .arg(kContribImp, kEstabImp, kFornecedorEnt, kLicencaImp));
    Aplicar("documents/770_valor_item_bruto.sql");
    Aplicar("xml_import/771_valor_item_bruto_staged.sql");
    for (const auto& c : casos)
        EXPECT_EQ(Item(c.numero), QLatin1String(c.esperado)) << c.numero;
    EXPECT_EQ(Valor(QStringLiteral("select vlr_item::text from tab_edocto_fiscal_item where "
                                   "cod_edocto_fiscal = 9107")),
              QStringLiteral("200.00"));
    c_->RollBackTransaction();
}

// A received NF-e booked, its header discount equal to its header freight (5,00), the discount
// on its first item and the freight on its second: stored the old way (95 + 105) its supplier's
// bases (95, 105) prove it and it turns to 100 + 100; stored the new way it stays.
TEST_F(ValorItemBrutoMigracao, DescontoIgualAoFreteRecebida) {
    c_->StartTransaction();
    for (const auto& [numero, primeiro, segundo] :
         {std::tuple{9201, 95, 105}, std::tuple{9202, 100, 100}}) {
        Documento(numero, "VOLMERIK  ", "2", "1", 200, 5, 5, primeiro, 5, 0);
        Executar(QStringLiteral(
                     "UPDATE tab_fdocto_fiscal_item SET cod_fcst_icms_dif = '000', "
                     "vlr_base_calc_icms_dif = 95 WHERE cod_fdocto_fiscal = %1;"
                     "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
                     "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
                     "chv_escrita, cod_fdocto_fiscal_item, vlr_item, vlr_desconto, vlr_frete, "
                     "cod_fcst_icms_dif, vlr_base_calc_icms_dif, cnpj_licenca) VALUES ('%2', '%3', "
                     "%1, '2', '%4', 'VOLMERIK  ', 202403, 2, %5, 0, 5, '000', 105, '%6')")
                     .arg(numero)
                     .arg(kContribImp, kEstabImp, kFornecedorEnt)
                     .arg(segundo)
                     .arg(kLicencaImp));
    }
    Aplicar("documents/906_valor_item_bruto_revisto.sql");
    EXPECT_EQ(Coluna(QStringLiteral("select concat_ws('|', cod_fdocto_fiscal, vlr_item) from "
                                    "tab_fdocto_fiscal_item where cod_fdocto_fiscal in (9201, "
                                    "9202) order by 1")),
              (QStringList{"9201|100.00", "9201|100.00", "9202|100.00", "9202|100.00"}));
    c_->RollBackTransaction();
}

}  // namespace
