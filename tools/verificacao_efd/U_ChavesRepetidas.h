#pragma once

// The registers of block 0 that others refer to by a key (participants, units, items, operation
// natures, complementary information, observations) hold each key once: in the whole file of
// EFD ICMS/IPI, per establishment (each 0140 and the records under it) in EFD Contribuições.

#include <QHash>
#include <QString>

namespace VerificacaoEfd {

class TChavesRepetidas {
  public:
    // Whether records of `registro` are keyed by their first field.
    static bool TemChave(const QString& registro);

    // The line where `chave` of `registro` was first given, or 0 when `linha` is its first.
    int Anotar(const QString& registro, const QString& chave, int linha);
    // A new establishment (0140): its keys start afresh.
    void NovoEstabelecimento() { linhas_.clear(); }

  private:
    QHash<QString, QHash<QString, int>> linhas_;  // per record, the line of each key
};

}  // namespace VerificacaoEfd
