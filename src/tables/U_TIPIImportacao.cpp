// The CSV import of the NCM/TIPI table (TTIPI::ImportaTIPI and its helpers).

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QSaveFile>

#include "U_ConexaoServidor.h"
#include "U_DialetoSQL.h"
#include "U_FuncoesBasicas.h"
#include "U_TIPI.h"
#include "U_VorstalException.h"
#include "U_Win1252.h"

namespace {

const QString kCodNcm = QStringLiteral("COD_FNCM");
const QString kCodTipi = QStringLiteral("COD_FTIPI");
const QString kFlgAtivo = QStringLiteral("FLG_ATIVO");
const QString kAlqIpi = QStringLiteral("ALQ_IPI");

// The columns a file may carry, matched exactly (case-sensitive).
const QStringList& ColunasConhecidas() {
    static const QStringList colunas = {kCodNcm,
                                        kCodTipi,
                                        QStringLiteral("DES_NCM"),
                                        QStringLiteral("COD_UNIDADE"),
                                        kAlqIpi,
                                        QStringLiteral("DTA_VIGENCIA"),
                                        QStringLiteral("DTA_VALIDADE"),
                                        kFlgAtivo};
    return colunas;
}

// The values of a line, split at every ";". A ";" that ends the line closes its last value and
// opens no further one.
QStringList Dividir(const QString& Linha) {
    QStringList partes = Linha.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    if (Linha.endsWith(QLatin1Char(';')))
        partes.removeLast();
    return partes;
}

// One line of the file: its bytes without the line end, and the line end as read.
struct TLinha {
    QByteArray Conteudo;
    QByteArray Fim;
};

bool LerLinha(QFile& Arquivo, TLinha& Linha) {
    if (Arquivo.atEnd())
        return false;
    QByteArray bytes = Arquivo.readLine();
    qsizetype fim = bytes.size();
    while (fim > 0 && (bytes.at(fim - 1) == '\n' || bytes.at(fim - 1) == '\r'))
        --fim;
    Linha.Fim = bytes.mid(fim);
    bytes.truncate(fim);
    Linha.Conteudo = bytes;
    return true;
}

// A used column: its position in the header and its name.
struct TColuna {
    qsizetype Posicao;
    QString Nome;
};

// The rejects file, written under a temporary name and kept only when a line was rejected.
class TArquivoRejeitados {
  public:
    explicit TArquivoRejeitados(const QString& Caminho) : arquivo_(Caminho) {
        arquivo_.setDirectWriteFallback(false);
        if (!arquivo_.open(QIODevice::WriteOnly))
            throw EVorstalError(
                QStringLiteral("Não foi possível criar o arquivo de rejeitados: ") + Caminho,
                arquivo_.errorString());
    }
    void Gravar(const TLinha& Linha) {
        const QByteArray bytes =
            Linha.Conteudo + (Linha.Fim.isEmpty() ? QByteArrayLiteral("\r\n") : Linha.Fim);
        if (arquivo_.write(bytes) != bytes.size())
            throw EVorstalError(
                QStringLiteral("Erro ao gravar o arquivo de rejeitados: ") + arquivo_.fileName(),
                arquivo_.errorString());
    }
    // Keeps the file when a line was rejected; otherwise leaves nothing behind.
    // A rejects file an earlier import left is removed too, so it is not taken for this one's.
    void Concluir(bool Manter) {
        if (!Manter) {
            arquivo_.cancelWriting();
            arquivo_.commit();
            QFile::remove(arquivo_.fileName());
            return;
        }
        if (!arquivo_.commit())
            throw EVorstalError(
                QStringLiteral("Erro ao gravar o arquivo de rejeitados: ") + arquivo_.fileName(),
                arquivo_.errorString());
    }

  private:
    QSaveFile arquivo_;
};

// Runs one set-based statement and commits; on failure rolls back, logs and returns -1.
int ExecutarEtapa(TConexaoServidor* Conexao, const QString& Sql, const QString& Falha) {
    try {
        const int n = Conexao->ExecutarSQL(Sql, 0);
        Conexao->CommitTransaction();
        return n;
    } catch (const EVorstalException& e) {
        Conexao->RollBackTransaction();
        Conexao->GravarLog(
            tlErro, Falha + QLatin1Char(' ') + e.Message + QLatin1Char(' ') + e.Message2, true);
        return -1;
    }
}

}  // namespace

QString TTIPI::ArquivoRejeitados(const QString& CaminhoArquivo) {
    return CaminhoArquivo.left(qMax<qsizetype>(0, CaminhoArquivo.size() - 4)) +
           QStringLiteral("_REJEITADOS") + QStringLiteral(".csv");
}

QString TTIPI::SQLNCM_Tarquelo() {
    return QStringLiteral(
        " INSERT INTO tab_fncm (cod_fncm, des_ncm, und_ncm, dta_ncm) "
        " SELECT DISTINCT ON (substr(trim(t.cod_fncm), 1, 8)) substr(trim(t.cod_fncm), 1, 8), "
        " substr(t.des_ncm, 1, 65), t.cod_unidade, t.dta_vigencia "
        " FROM tab_ftipi t WHERE coalesce(t.cod_ftipi, 0) = 0 "
        " ORDER BY substr(trim(t.cod_fncm), 1, 8), t.cod_fncm "
        " ON CONFLICT (cod_fncm) DO UPDATE SET des_ncm = excluded.des_ncm, "
        " und_ncm = excluded.und_ncm, dta_ncm = excluded.dta_ncm ");
}

QString TTIPI::MensagemImportacao(const TImpotacaoNCM& Resultado) {
    const bool falhou =
        Resultado.NumRejeitados > 0 || Resultado.FalhaAtualizacaoNCM || Resultado.FalhaDesativacao;
    QString m = falhou ? QStringLiteral(
                             "Arquivo importado com erros.\r\nVerifique o arquivo de "
                             "LOG.\r\n\r\n")
                       : QStringLiteral("Arquivo importado sem erros.\r\n\r\n");
    m += QString::number(Resultado.NumInseridos) + QStringLiteral(" Registros Inseridos.") +
         QStringLiteral("\r\n") + QString::number(Resultado.NumAlterados) +
         QStringLiteral(" Registros Alterados.") + QStringLiteral("\r\n") +
         QString::number(Resultado.NumDesativados) + QStringLiteral(" NCMs Desativados.");
    if (Resultado.FalhaAtualizacaoNCM)
        m += QStringLiteral("\r\nFalha ao atualizar a tabela NCM.");
    if (Resultado.FalhaDesativacao)
        m += QStringLiteral("\r\nFalha ao desativar NCMs.");
    return m;
}

TImpotacaoNCM TTIPI::ImportaTIPI(const QString& CaminhoArquivo, const QString& DataIntegracao,
                                 bool DesativarNCM, int& num_tot_reg, int& num_reg_atual) {
    TImpotacaoNCM r;
    num_reg_atual = 1;
    const QDate dataIntegracao = QDate::fromString(DataIntegracao, QStringLiteral("dd/MM/yyyy"));
    if (!dataIntegracao.isValid())
        throw EVorstalAlert(QStringLiteral("Data de integração inválida: ") + DataIntegracao);
    const QString dataSQL =
        TDialetoSQL::Texto(dataIntegracao.toString(QStringLiteral("dd/MM/yyyy")));
    if (!QFile::exists(CaminhoArquivo))
        throw EVorstalError(QStringLiteral("Arquivo não encontrado: ") + CaminhoArquivo);
    QFile entrada(CaminhoArquivo);
    if (!entrada.open(QIODevice::ReadOnly))
        throw EVorstalError(QStringLiteral("Não foi possível abrir o arquivo: ") + CaminhoArquivo,
                            entrada.errorString());
    num_tot_reg = int(FuncoesBasicas::ContarLinhasArquivoTexto(CaminhoArquivo));
    TArquivoRejeitados rejeitados(ArquivoRejeitados(CaminhoArquivo));
    TConexaoServidor* con = ConexaoServidor();

    // The header: its names by position; the known ones are used.
    TLinha linha;
    QStringList cabecalho;
    QList<TColuna> usadas;
    if (LerLinha(entrada, linha)) {
        rejeitados.Gravar(linha);
        cabecalho = Dividir(Win1252::Decodificar(linha.Conteudo));
        for (qsizetype i = 0; i < cabecalho.size(); ++i)
            if (!cabecalho.at(i).isEmpty() && ColunasConhecidas().contains(cabecalho.at(i)))
                usadas.append({i, cabecalho.at(i)});
    }

    auto rejeitar = [&] {
        rejeitados.Gravar(linha);
        ++r.NumRejeitados;
    };
    try {
        while (LerLinha(entrada, linha)) {
            QCoreApplication::processEvents();
            if (linha.Conteudo.endsWith(';'))
                linha.Conteudo.append(';');
            const QString texto = Win1252::Decodificar(linha.Conteudo);
            const QStringList valores = Dividir(texto);
            if (texto.isEmpty() || valores.size() < cabecalho.size()) {
                rejeitar();
                ++num_reg_atual;
                continue;
            }
            QString atribuicoes, colunas, literais, ncm, ex;
            for (const TColuna& c : usadas) {
                QString valor = valores.at(c.Posicao);
                if (c.Nome == kFlgAtivo && valor.isEmpty())
                    valor = QStringLiteral("S");
                if (c.Nome == kAlqIpi || c.Nome == kCodTipi)
                    valor.replace(QLatin1Char(','), QLatin1Char('.'));
                const QString literal = TDialetoSQL::Texto(valor);
                atribuicoes += c.Nome + QStringLiteral(" = ") + literal + QLatin1Char(',');
                colunas += c.Nome + QLatin1Char(',');
                literais += literal + QLatin1Char(',');
                if (c.Nome == kCodNcm)
                    ncm = valores.at(c.Posicao);
                else if (c.Nome == kCodTipi)
                    ex = valor;
            }
            if (ncm.size() != 8) {
                rejeitar();
                ++num_reg_atual;
                continue;
            }
            const QString alteracao = QStringLiteral(" UPDATE tab_ftipi SET ") + atribuicoes +
                                      QStringLiteral(" DTA_INTEGRACAO = ") + dataSQL +
                                      QStringLiteral(" WHERE cod_fncm = ") +
                                      TDialetoSQL::Texto(ncm) +
                                      QStringLiteral(" AND cod_ftipi = ") + TDialetoSQL::Texto(ex);
            try {
                const int alterados = con->ExecutarSQL(alteracao, num_reg_atual);
                if (alterados > 0) {
                    r.NumAlterados += quint32(alterados);
                } else {
                    con->ExecutarSQL(QStringLiteral(" INSERT INTO tab_ftipi (") + colunas +
                                         QStringLiteral("DTA_INTEGRACAO") +
                                         QStringLiteral(") values (") + literais + dataSQL +
                                         QStringLiteral(")"),
                                     num_reg_atual);
                    ++r.NumInseridos;
                }
                con->CommitTransaction();
            } catch (const EVorstalException&) {
                con->RollBackTransaction();
                rejeitar();
            }
            ++num_reg_atual;
        }
    } catch (...) {
        // Rows committed so far stay; so do the lines already rejected.
        try {
            rejeitados.Concluir(r.NumRejeitados > 0);
        } catch (...) {
        }
        throw;
    }
    entrada.close();

    if (ExecutarEtapa(con, SQLNCM_Tarquelo(), QStringLiteral("Falha ao atualizar a tabela NCM.")) <
        0)
        r.FalhaAtualizacaoNCM = true;
    if (DesativarNCM) {
        const QString d = TDialetoSQL::DataToSQL(bdPostgreSQL, dataIntegracao);
        const QString vespera = TDialetoSQL::DataToSQL(bdPostgreSQL, dataIntegracao.addDays(-1));
        // Only rows still valid on the integration date are closed: a row an earlier import
        // closed keeps its real end.
        const int n =
            ExecutarEtapa(con,
                          QStringLiteral("UPDATE tab_ftipi SET DTA_VALIDADE = ") + vespera +
                              QStringLiteral(", DTA_INTEGRACAO = ") + d +
                              QStringLiteral(" WHERE coalesce(DTA_INTEGRACAO, ") + vespera +
                              QStringLiteral(") < ") + d +
                              QStringLiteral(" AND (DTA_VALIDADE IS NULL OR DTA_VALIDADE >= ") + d +
                              QStringLiteral(")"),
                          QStringLiteral("Falha ao desativar NCMs."));
        if (n < 0)
            r.FalhaDesativacao = true;
        else
            r.NumDesativados = quint32(n);
    }
    rejeitados.Concluir(r.NumRejeitados > 0);
    return r;
}
