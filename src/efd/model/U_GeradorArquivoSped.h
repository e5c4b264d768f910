#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TConexaoServidor;

// What an EFD file is written from: the request row's variant, period, taxpayer and options.
struct TEntradaGeradorSped {
    QString TipoArquivo;  // "PC", "II" or "IF"
    QDate DataInicial;
    QDate DataFinal;
    QString Contribuinte;
    QString Estabelecimento;  // empty for "PC"
    QString Contabilista;
    QString Versao;
    QString TipoEscrituracao;
    QString TipoSituacaoEspecial;  // "PC" only
    QString NumReciboAnterior;     // "PC" only
    QString Perfil;                // "II"/"IF" only
    QDate DataInventario;
    QString MotivoInventario;
    // Handed on as requested; the writer does not use it.
    QDate DataInventario2;
    QString MotivoInventario2;
    bool GeraECF = true;
    bool GeraPerfilA = false;
    bool GeraPerfilB = false;
    bool GeraPerfilC = false;
    QString CnpjLicenca;
};

// The EFD file writer as the job runner's EFD queue sees it. Gerar writes the whole file to
// CaminhoSaida on the given connection; it calls Progresso now and then, and stops (raising
// or returning) as soon as Cancelado answers true. A failure raises with its reason.
class TGeradorArquivoSped {
  public:
    virtual ~TGeradorArquivoSped() = default;
    virtual void Gerar(const TEntradaGeradorSped& Entrada, TConexaoServidor* Conexao,
                       const QString& CaminhoSaida, const std::function<void(int)>& Progresso,
                       const std::function<bool()>& Cancelado) = 0;
    // The required data the last file written lacks (and holds empty), each named in
    // Portuguese for the request's status; empty when nothing is missing.
    virtual QStringList DadosAusentes() const { return {}; }
    // What the period holds and the last file written leaves out, each named in Portuguese for
    // the request's status; empty when nothing is left out.
    virtual QStringList ForaDoArquivo() const { return {}; }
    // What the last file written lacks to be sound (an amount to pay without its
    // obligations...), each named in Portuguese; the request then does not end "com sucesso".
    virtual QStringList Pendencias() const { return {}; }
};

// Where the program that runs the queue plugs the writer in. Without one, a request ends
// failed with a message saying so.
namespace RegistroGeradorSped {

using TFabrica = std::function<std::unique_ptr<TGeradorArquivoSped>()>;

void Registrar(TFabrica Fabrica);
// A new writer, or null when none is registered.
std::unique_ptr<TGeradorArquivoSped> Criar();

}  // namespace RegistroGeradorSped
