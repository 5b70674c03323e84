#!/usr/bin/python
# -*- coding: utf-8 -*-

from __future__ import absolute_import, division, print_function
__metaclass__ = type

DOCUMENTATION = r'''
---
module: product_info
short_description: The maker's Premiere Pro plug-ins and their state on the managed machine
version_added: 0.1.0
description:
  - Lists the products of the Tavuri app list with their state on the managed machine (the
    installed version, an update, coming soon), and whether Adobe's installer agent and
    Premiere Pro were found, from C(tavuri-portal-cli list --json) there.
  - Changes nothing.
author:
  - Tavuri Portal developers
requirements:
  - C(tavuri-portal-cli) on the managed machine
extends_documentation_fragment:
  - action_common_attributes
  - tavuri.portal.cli
attributes:
  check_mode:
    support: full
    details: It changes nothing, so it runs as it always does.
  diff_mode:
    support: none
  platform:
    support: full
    platforms: posix
seealso:
  - module: tavuri.portal.product
'''

EXAMPLES = r'''
- name: What each workstation has
  tavuri.portal.product_info:
  register: portal

- name: The workstations with an update waiting
  ansible.builtin.debug:
    msg: "{{ portal.products | selectattr('update_available') | map(attribute='id') | list }}"
  when: portal.updates_count > 0
'''

RETURN = r'''
products:
  description: The app list's plug-ins, in its order, with their state here.
  returned: success
  type: list
  elements: dict
  contains:
    id:
      description: The product's ID.
      type: str
      sample: cutter
    name:
      description: Its name.
      type: str
      sample: Cutter
    version:
      description: The newest version in the app list.
      type: str
      sample: 1.4.0
    state:
      description: C(installed), C(notInstalled), or C(checking) when the list could not be read.
      type: str
      sample: installed
    installed_version:
      description: The version installed here; null when it is not installed.
      type: str
      sample: 1.3.0
    update_available:
      description: Whether the app list has a newer version than the one installed.
      type: bool
    coming_soon:
      description: Whether it cannot be installed yet.
      type: bool
installer_agent_found:
  description: Whether Adobe's plug-in installer agent was found.
  returned: success
  type: bool
premiere_apps:
  description: The Premiere Pro releases found.
  returned: success
  type: list
  elements: str
  sample: [Adobe Premiere Pro 2025]
updates_count:
  description: How many updates are waiting, the portal's own included.
  returned: success
  type: int
portal_update:
  description: The newer portal the app list offers, with C(id) and C(version); null when none.
  returned: success
  type: dict
offline_note:
  description: Set when the service could not be reached and the cached app list was used.
  returned: success
  type: str
'''

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.tavuri.portal.plugins.module_utils.portal_cli import COMMON_OPTIONS, PortalCli


def product(entry):
    return dict(
        id=entry.get('id'),
        name=entry.get('name'),
        version=entry.get('version'),
        state=entry.get('row'),
        installed_version=entry.get('installedVersion'),
        update_available=bool(entry.get('updateAvailable')),
        coming_soon=bool(entry.get('comingSoon')),
    )


def main():
    module = AnsibleModule(argument_spec=dict(COMMON_OPTIONS), supports_check_mode=True)
    cli = PortalCli(module)
    rc, answer, stdout, stderr = cli.run(['list', '--json'])
    if answer is None:
        cli.fail_without_answer(rc, stdout, stderr)
    if not answer.get('ok', rc == 0):
        module.fail_json(msg=answer.get('error') or answer.get('loadError') or 'The app list could not be loaded.',
                         code=answer.get('code'), rc=rc)
    module.exit_json(
        changed=False,
        products=[product(entry) for entry in answer.get('products', [])],
        installer_agent_found=bool(answer.get('upiaFound')),
        premiere_apps=answer.get('premiereApps', []),
        updates_count=answer.get('updatesCount', 0),
        portal_update=answer.get('selfUpdate'),
        offline_note=answer.get('offlineNote'),
    )


if __name__ == '__main__':
    main()
