// Cancellations of stored NF-e and CT-e: only a file whose root is the cancellation and whose
// reply says the authority registered it changes the document; a rejected one, a request with no
// reply, and a cancellation nested in another document's values change nothing, and the line of
// a refused one names the status and its text.

#include "TesteCTeCFe.h"

using namespace TesteCTeCFe;

namespace {

const QString kNsNFeCanc = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
const QString kNsCTeCanc = QStringLiteral("http://www.portalfiscal.inf.br/cte");

enum class TFormaCanc { Processada, Evento, SoPedido };

// A cancellation of the key in the given form, NF-e or CT-e, its reply of that status and text.
QString TextoCancelamentoDe(bool CTe, const QString& Chave, TFormaCanc Forma,
                            const QString& Status = QString(), const QString& Motivo = QString()) {
    const QString doc = CTe ? QStringLiteral("CTe") : QStringLiteral("NFe");
    const QString ch = CTe ? QStringLiteral("chCTe") : QStringLiteral("chNFe");
    const QString ns = CTe ? kNsCTeCanc : kNsNFeCanc;
    if (Forma == TFormaCanc::Evento) {
        if (!CTe)
            return TextoEventoCancelamento(Chave, Status, Motivo);
        const QString resposta =
            Status.isEmpty()
                ? QString()
                : QStringLiteral(
                      "<retEventoCTe versao=\"3.00\"><infEvento><tpAmb>1</tpAmb><cStat>%1"
                      "</cStat><xMotivo>%2</xMotivo><chCTe>%3</chCTe><tpEvento>110111</tpEvento>"
                      "<nProt>135150000000002</nProt></infEvento></retEventoCTe>")
                      .arg(Status, Motivo, Chave);
        return QStringLiteral(
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<procEventoCTe versao=\"3.00\" "
                   "xmlns=\"%1\"><eventoCTe versao=\"3.00\"><infEvento Id=\"ID110111%2001\">"
                   "<cOrgao>35</cOrgao><tpAmb>1</tpAmb><CNPJ>%3</CNPJ><chCTe>%2</chCTe>"
                   "<dhEvento>2015-03-25T10:00:00-03:00</dhEvento><tpEvento>110111</tpEvento>"
                   "<nSeqEvento>1</nSeqEvento><detEvento versaoEvento=\"3.00\"><evCancCTe>"
                   "<descEvento>Cancelamento</descEvento><nProt>135150000000001</nProt><xJust>"
                   "FRETE NAO REALIZADO</xJust></evCancCTe></detEvento></infEvento></eventoCTe>%4"
                   "</procEventoCTe>\n")
            .arg(ns, Chave, kTransportadorCTe, resposta);
    }
    const QString pedido =
        QStringLiteral(
            "<canc%1 versao=\"2.00\"%2><infCanc Id=\"ID%3\"><tpAmb>1</tpAmb>"
            "<xServ>CANCELAR</xServ><%4>%3</%4><nProt>135150000000001</nProt>"
            "<xJust>PEDIDO CANCELADO</xJust></infCanc></canc%1>")
            .arg(
                doc,
                Forma == TFormaCanc::SoPedido ? QStringLiteral(" xmlns=\"%1\"").arg(ns) : QString(),
                Chave, ch);
    const QString corpo =
        Forma == TFormaCanc::SoPedido
            ? pedido
            : QStringLiteral(
                  "<procCanc%1 versao=\"2.00\" xmlns=\"%2\">%3<retCanc%1 versao=\"2.00\">"
                  "<infCanc><tpAmb>1</tpAmb><cStat>%4</cStat><xMotivo>%5</xMotivo><%6>%7</%6>"
                  "</infCanc></retCanc%1></procCanc%1>")
                  .arg(doc, ns, pedido, Status, Motivo, ch, Chave);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + corpo +
           QLatin1Char('\n');
}

class CancelamentoSoRegistrado : public ImportacaoCTeCFe {
  protected:
    void SetUp() override {
        ImportacaoCTeCFe::SetUp();
        Executar(TransportadorComCredencialCTe());
    }
    // The situation of the stored document of the key, NF-e or CT-e.
    QString Situacao(bool CTe, const QString& Chave) {
        return Valor(
            QStringLiteral("select coalesce(max(cod_fsituacao), '-') from %1 where "
                           "chv_nfe = '%2'")
                .arg(CTe ? QStringLiteral("tab_fdocto_ex") : QStringLiteral("tab_fdocto_fiscal"),
                     Chave));
    }
    // The day log's lines about the file.
    QStringList Sobre(const QString& Nome) { return LogDoDia().filter(Nome); }
};

TEST_F(CancelamentoSoRegistrado, OnlyARegisteredReplyChangesTheDocument) {
    TNFeXml nfe;
    nfe.Itens = ItensPadrao();
    importador_->ImportarXml(GravarXml(QStringLiteral("nfe.xml"), TextoNFe(nfe)));
    const QString chaveNFe = Chave(nfe);
    importador_->ImportarXml(GravarXml(QStringLiteral("cte.xml"), TextoCTe(TCTeXml())));
    const QString chaveCTe = ChaveCTe(TCTeXml());
    ASSERT_EQ(Situacao(false, chaveNFe), QStringLiteral("00"));
    ASSERT_EQ(Situacao(true, chaveCTe), QStringLiteral("00"));

    const QString rejeitado =
        QStringLiteral("Rejeição: Prazo de cancelamento superior ao previsto");
    const struct {
        const char* nome;
        bool cte;
        TFormaCanc forma;
        const char* status;
        bool aplicado;
    } casos[] = {
        {"nfe_proc_101", false, TFormaCanc::Processada, "101", true},
        {"nfe_proc_151", false, TFormaCanc::Processada, "151", true},
        {"nfe_evento_135", false, TFormaCanc::Evento, "135", true},
        {"nfe_evento_155", false, TFormaCanc::Evento, "155", true},
        {"nfe_proc_220", false, TFormaCanc::Processada, "220", false},
        {"nfe_evento_501", false, TFormaCanc::Evento, "501", false},
        {"nfe_evento_573", false, TFormaCanc::Evento, "573", false},
        {"nfe_evento_sem_resposta", false, TFormaCanc::Evento, "", false},
        {"nfe_so_pedido", false, TFormaCanc::SoPedido, "", false},
        {"cte_proc_101", true, TFormaCanc::Processada, "101", true},
        {"cte_evento_135", true, TFormaCanc::Evento, "135", true},
        {"cte_proc_220", true, TFormaCanc::Processada, "220", false},
        {"cte_evento_573", true, TFormaCanc::Evento, "573", false},
        {"cte_evento_sem_resposta", true, TFormaCanc::Evento, "", false},
        {"cte_so_pedido", true, TFormaCanc::SoPedido, "", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString chave = c.cte ? chaveCTe : chaveNFe;
        const QString status = QString::fromLatin1(c.status);
        const QString nome = QString::fromLatin1(c.nome) + QStringLiteral(".xml");
        GravarXml(nome, TextoCancelamentoDe(c.cte, chave, c.forma, status,
                                            c.aplicado ? QStringLiteral("Registrado") : rejeitado));

        importador_->ImportaPastaXml(Pasta());

        EXPECT_FALSE(Existe(nome));
        if (c.aplicado) {
            EXPECT_EQ(Situacao(c.cte, chave), QStringLiteral("02"));
            EXPECT_TRUE(Existe(QStringLiteral("Processado/") + chave + QStringLiteral("-can.Xml")));
            // Back as it was for the next case.
            Executar(QStringLiteral("update %1 set cod_fsituacao = '00'")
                         .arg(c.cte ? QStringLiteral("tab_fdocto_ex")
                                    : QStringLiteral("tab_fdocto_fiscal")));
            QFile::remove(Pasta() + QStringLiteral("Processado/") + chave +
                          QStringLiteral("-can.Xml"));
            continue;
        }
        EXPECT_EQ(Situacao(c.cte, chave), QStringLiteral("00"));
        EXPECT_TRUE(Existe(QStringLiteral("Canceladas/") + nome));
        const QString linha = Sobre(nome).value(0);
        EXPECT_FALSE(linha.contains(QStringLiteral("XML CANCELADA"))) << linha.toStdString();
        if (status.isEmpty())
            EXPECT_TRUE(linha.contains(QStringLiteral("sem a resposta da autoridade")))
                << linha.toStdString();
        else
            EXPECT_TRUE(linha.contains(QStringLiteral("status ") + status + QStringLiteral(" (") +
                                       rejeitado + QLatin1Char(')')))
                << linha.toStdString();
    }
}

TEST_F(CancelamentoSoRegistrado, ACancellationInsideAnotherDocumentCancelsNothing) {
    TNFeXml nfe;
    nfe.Itens = ItensPadrao();
    importador_->ImportarXml(GravarXml(QStringLiteral("nfe.xml"), TextoNFe(nfe)));
    const QString chaveNFe = Chave(nfe);
    importador_->ImportarXml(GravarXml(QStringLiteral("cte.xml"), TextoCTe(TCTeXml())));
    const QString chaveCTe = ChaveCTe(TCTeXml());
    // A registered cancellation of the stored key, its XML declaration left out.
    const auto aninhado = [](bool CTe, const QString& Chave) {
        return TextoCancelamentoDe(CTe, Chave, TFormaCanc::Processada, QStringLiteral("101"),
                                   QStringLiteral("Registrado"))
            .section(QLatin1Char('\n'), 1)
            .trimmed();
    };
    TNFeXml carregaNFe = nfe;
    carregaNFe.nNF = 2;
    TCTeXml carregaCTe;
    carregaCTe.nCT = 124;
    TNFeXml comInfCanc = nfe;
    comInfCanc.nNF = 3;
    const struct {
        const char* nome;
        QString texto;
        QString chave;
    } casos[] = {
        {"nfe_xprod",
         TextoNFe(carregaNFe)
             .replace(QStringLiteral("<xProd>PRODUTO XP-1</xProd>"),
                      QStringLiteral("<xProd>PRODUTO XP-1") + aninhado(false, chaveNFe) +
                          QStringLiteral("</xProd>")),
         Chave(carregaNFe)},
        {"cte_xobs",
         TextoCTe(carregaCTe)
             .replace(QStringLiteral("<xObs>FRETE DE MERCADORIAS</xObs>"),
                      QStringLiteral("<xObs>FRETE") + aninhado(true, chaveCTe) +
                          QStringLiteral("</xObs>")),
         ChaveCTe(carregaCTe)},
        {"nfe_infcanc_solto",
         TextoNFe(comInfCanc)
             .replace(QStringLiteral("</infNFe>"), QStringLiteral("<infCanc/></infNFe>")),
         Chave(comInfCanc)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString nome = QString::fromLatin1(c.nome) + QStringLiteral(".xml");
        GravarXml(nome, c.texto);

        importador_->ImportaPastaXml(Pasta());

        EXPECT_EQ(Situacao(false, chaveNFe), QStringLiteral("00"));
        EXPECT_EQ(Situacao(true, chaveCTe), QStringLiteral("00"));
        EXPECT_FALSE(Existe(QStringLiteral("Canceladas/") + nome));
        // The carrier is a document of its own, stored as itself.
        const bool cte = QByteArray(c.nome).startsWith("cte");
        EXPECT_EQ(Situacao(cte, c.chave), QStringLiteral("00"))
            << Sobre(nome).join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(Sobre(nome).filter(QStringLiteral("CANCEL")).isEmpty())
            << Sobre(nome).join(QLatin1Char('\n')).toStdString();
    }
}

}  // namespace
