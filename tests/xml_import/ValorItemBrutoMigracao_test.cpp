// Items stored before the item value meant the goods' gross value: the rows of own and received
// NF-e (value net of discount, freight in), of EFD files (net of discount) and of staged NF-e
// are turned to the gross value where their document shows beyond doubt how they were stored;
// a document edited since, an ERP document and a case the old rule cannot tell apart are left.

#include <QFile>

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
    void Aplicar(const char* arquivo) {
        QFile f(CaminhosTeste::PastaFonte() + QStringLiteral("/db/") + QLatin1String(arquivo));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo;
        c_->ExecutarScript(QString::fromUtf8(f.readAll()));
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

}  // namespace
